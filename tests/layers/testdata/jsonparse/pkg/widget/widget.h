// The widget's document type, under a name of its own.
using Json = nlohmann::ordered_json;
using Doc = Json;
