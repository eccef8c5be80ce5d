/* Holds a group and version as a literal in a header. */
const char* kSampleVersion = "widgets.example/v3";
