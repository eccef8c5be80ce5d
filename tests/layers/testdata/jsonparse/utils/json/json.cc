// The reader itself reads with the library.
return Document::parse(text.begin(), text.end());
return Value::accept(text.begin(), text.end());
