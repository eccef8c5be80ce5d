// The printer itself may name what it replaced.
void Note() { printer::PrintJson(value, out); }
