// Repeats in a test source the version literal that widget.cc holds.
const char* kDocument = "widgets.example/v3";
