// The text, JSON and column forms of the provisioner package's enumerations, one routine over
// the enumeration tables for all seven: the name (or the decimal number for a value without
// one) as text, the quoted text as JSON, the name (or the empty text) as a column. The readers
// map whatever is not a name, exactly and case-sensitively, to 0 and never fail: a value
// without a name that is written and read back comes back as 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/runtime/record/record.h"
#include "proto/types/infraprovisioner/infraprovisioner.rec.h"
#include "proto/types/infraprovisioner/subscription.rec.h"

namespace tkctl::types::infraprovisioner {

// The table of each enumeration of the package.
constexpr const record::EnumTable& TableOf(InfraProvisionerType) { return InfraProvisionerType_table; }
constexpr const record::EnumTable& TableOf(InfraProvisionerRuntimeConditionType) {
  return InfraProvisionerRuntimeConditionType_table;
}
constexpr const record::EnumTable& TableOf(TerraformActionType) { return TerraformActionType_table; }
constexpr const record::EnumTable& TableOf(ValueType) { return ValueType_table; }
constexpr const record::EnumTable& TableOf(SubscribedResource) { return SubscribedResource_table; }
constexpr const record::EnumTable& TableOf(SubscriptionExpressionOperator) {
  return SubscriptionExpressionOperator_table;
}
constexpr const record::EnumTable& TableOf(SubscriptionExpressionKeyOperator) {
  return SubscriptionExpressionKeyOperator_table;
}

template <class E>
concept ProvisionerEnum = requires(E e) { TableOf(e); };

// The compressed descriptor of the enumeration's file and its index there.
template <ProvisionerEnum E>
record::DescriptorRef EnumDescriptor(E v) {
  return record::Describe(TableOf(v));
}

// Column writer: the name, or the empty text for a number without one.
template <ProvisionerEnum E>
std::string Value(E v) {
  const char* name = record::EnumName(TableOf(v), static_cast<int32_t>(v));
  return name ? name : "";
}

// Column reader: the number of the name the bytes spell, else 0.
template <ProvisionerEnum E>
void Scan(E* v, std::string_view bytes) {
  *v = static_cast<E>(record::EnumNumber(TableOf(*v), bytes).value_or(0));
}

// JSON writer: the text form in double quotes.
template <ProvisionerEnum E>
std::string MarshalJSON(E v) {
  return "\"" + String(v) + "\"";
}

// JSON reader, given the raw bytes of one JSON value: no input leaves the value as it is;
// otherwise the first and the last byte are dropped, unseen (nothing is unescaped), and the
// rest is looked up as a name. A value under two bytes reads as the empty name, 0.
template <ProvisionerEnum E>
void UnmarshalJSON(E* v, std::string_view raw) {
  if (raw.empty()) return;
  Scan(v, raw.size() >= 2 ? raw.substr(1, raw.size() - 2) : std::string_view());
}

// Marks the type as one of the package's enumerations.
template <ProvisionerEnum E>
void IsEnum(E) {}

}  // namespace tkctl::types::infraprovisioner
