// A widget's kind is read as "widgets.example/v3" by its group client.
constexpr const char* kForm = "widgets.example/v3";
bool Current(const std::string& v) { return v == "infra.example/v2"; }  // "older.example/v1" in a comment
const char* kFamily = "corvane/v2";
const char* kTheirs = "apps.elsewhere.test/v1beta1";  // another platform's document
