// A domain function that prints through entries the printer replaced.
void Widget() {
  printer::PrintV3List(text, format, out);
  // printer::PrintJson(value, out) in a comment is no use.
  output::PrintOutputer(format, shown, out);
  PrintList(cmd, out, list);  // a function of its own of that name is no printing entry
  printer::PrintTable(row, items, out);  // the one entry is fine
  struct Shown : output::Outputer {};
}
