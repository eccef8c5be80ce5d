#include "pkg/commands/dataprotection/common.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::dataprotection {
namespace {

using Value = utils::json::Value;

void MaskCustomerKeys(Value& v) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      std::string key = it.key();
      for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (key == "customerkey" && it->is_string() && !it->get<std::string>().empty()) *it = "********";
      else MaskCustomerKeys(*it);
    }
  } else if (v.is_array()) {
    for (auto& e : v) MaskCustomerKeys(e);
  }
}

}  // namespace

void CustomerKeyFlags::Add(cli::Command& cmd) {
  cmd.Flags().StringVar(&key, "customer-key", "", "", "sse-c customer key");
  cmd.Flags().StringVar(&file, "customer-key-file", "", "",
                        "file holding the sse-c customer key (or set TKCTL_DP_CUSTOMER_KEY)");
}

utils::Result<std::string> CustomerKeyFlags::Read(const utils::Environment& env) const {
  if (!key.empty()) return key;
  if (!file.empty()) {
    std::ifstream f(file, std::ios::binary);
    if (!f) return utils::Fail(utils::gofmt::Sprintf("cannot read the customer key file %s", file));
    std::stringstream text;
    text << f.rdbuf();
    std::string read = text.str();
    while (!read.empty() && (read.back() == '\n' || read.back() == '\r')) read.pop_back();
    if (read.empty()) return utils::Fail(utils::gofmt::Sprintf("the customer key file %s is empty", file));
    return read;
  }
  return env.Get("TKCTL_DP_CUSTOMER_KEY");
}

printer::RecordForms DPFormsOf(const utils::Result<std::string>& json, const utils::Result<std::string>& yaml) {
  printer::RecordForms forms;
  forms.json = utils::json::Parse(json.value_or("null")).value_or(Value());
  forms.yaml = utils::yaml::Load(yaml.value_or("null")).value_or(Value());
  MaskCustomerKeys(forms.json);
  MaskCustomerKeys(forms.yaml);
  return forms;
}

utils::Result<void> DPPrint(const std::optional<std::string>& output, const std::vector<printer::RecordForms>& items,
                            bool one, const printer::ViewRow& view, std::ostream& out) {
  if (output) {
    printer::RecordForms shown{Value::array(), Value::array()};
    if (one && !items.empty()) shown = items.front();
    else
      for (const auto& item : items) {
        shown.json.push_back(item.json);
        shown.yaml.push_back(item.yaml);
      }
    auto [handled, printed] = printer::PrintRecord(printer::ParseForm(*output, printer::Dialect::kWords), shown, out);
    if (!handled) return utils::Fail(printer::kUnsupportedFormat);
    return printed;
  }
  printer::ViewTable table(view);
  for (const auto& item : items) table.Add(item.json);
  table.Print(out);
  return {};
}

}  // namespace tkctl::commands::dataprotection
