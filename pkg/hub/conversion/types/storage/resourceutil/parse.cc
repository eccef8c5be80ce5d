/*
 * Moves between float32 numbers and quantity texts by printing a number with its unit suffix and
 * parsing the result, or by scaling a parsed quantity to the unit wanted. Hub pairs come from
 * numbers through one shared helper, which leaves a non-positive half blank. Callers must pick the
 * function that matches their scale: stored numbers are millicores and MiB in one pairing, cores
 * and GiB in the other.
 */
#include "pkg/hub/conversion/types/storage/resourceutil/parse.h"

#include <cmath>
#include <cstdio>

namespace tkctl::hub::storage::resourceutil {
namespace {

std::string Printf(const char* format, float v) {
  // Ample for any finite float: the largest prints 39 digits before the point and six after it,
  // plus sign and suffix.
  char buf[512];
  std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
  return buf;
}

}  // namespace

utils::Result<Quantity> ToNativeResourceQuantity(std::string_view resource, float number) {
  // For example, 250 for "cpu" prints as "250.000000m" and 2 for "memory" as "2.000000Mi".
  const char* format = resource == "cpu" ? "%fm" : resource == "memory" ? "%fMi" : resource == "storage" ? "%fGi" : "%f";
  return Quantity::Parse(Printf(format, number));
}

float ToFloat32(const Quantity& q, std::string_view resource) {
  if (resource == "cpu") return static_cast<float>(q.ScaledValue(-3));
  // Bytes times 2^-20 gives MiB, so 1Gi, or 1073741824 bytes, reads as 1024.
  if (resource == "memory") return static_cast<float>(q.ScaledValue(0)) * std::ldexp(1.0f, -20);
  if (resource == "storage") return static_cast<float>(q.ScaledValue(0)) * std::ldexp(1.0f, -30);
  return static_cast<float>(q.ScaledValue(0));
}

namespace {

// The pair of numbers, each printed with its format and parsed, in canonical texts.
utils::Result<std::optional<commonpb::ResourceQuantity>> ToPair(float cpu, const char* cpu_format, float memory,
                                                                const char* memory_format) {
  // Written as !(x > 0) so that NaN counts as absent, which x <= 0 would let through.
  if (!(cpu > 0) && !(memory > 0)) return std::optional<commonpb::ResourceQuantity>();
  commonpb::ResourceQuantity out;
  if (cpu > 0) {
    auto q = Quantity::Parse(Printf(cpu_format, cpu));
    if (!q) return std::unexpected(q.error().Wrap("unable to parse cpu quantity"));
    out.cpu = q->String();
  }
  if (memory > 0) {
    auto q = Quantity::Parse(Printf(memory_format, memory));
    if (!q) return std::unexpected(q.error().Wrap("unable to parse memory quantity"));
    out.memory = q->String();
  }
  return std::optional<commonpb::ResourceQuantity>(std::move(out));
}

}  // namespace

utils::Result<std::optional<commonpb::ResourceQuantity>> ToResourceQuantityFloat32(float cpu, float memory) {
  return ToPair(cpu, "%fm", memory, "%fMi");
}

utils::Result<std::optional<commonpb::ResourceQuantity>> ToResourceQuantityCoresGiB(float cpu, float memory) {
  return ToPair(cpu, "%f", memory, "%fGi");
}

utils::Result<std::optional<commonpb::ResourceQuantity>> ToResourceQuantityString(std::string_view cpu,
                                                                                  std::string_view memory) {
  if (cpu.empty() && memory.empty()) return std::optional<commonpb::ResourceQuantity>();
  commonpb::ResourceQuantity out;
  if (!cpu.empty()) {
    auto q = Quantity::Parse(cpu);
    if (!q) return std::unexpected(q.error().Wrap("unable to parse cpu quantity"));
    // Parsing only validates here; the caller's spelling is stored, unlike in ToPair, which stores
    // the canonical text.
    out.cpu = std::string(cpu);
  }
  if (!memory.empty()) {
    auto q = Quantity::Parse(memory);
    if (!q) return std::unexpected(q.error().Wrap("unable to parse memory quantity"));
    out.memory = std::string(memory);
  }
  return std::optional<commonpb::ResourceQuantity>(std::move(out));
}

std::pair<float, float> FromResourceQuantityFloat32(const commonpb::ResourceQuantity* q) {
  if (q == nullptr) return {0, 0};
  float cpu = 0, memory = 0;
  if (!q->cpu.empty()) {
    auto v = Quantity::Parse(q->cpu);
    // Reading thousandths first keeps fractions of a core: 250m gives 250, then 0.25.
    if (v) cpu = static_cast<float>(v->ScaledValue(-3)) / 1000;
  }
  if (!q->memory.empty()) {
    auto v = Quantity::Parse(q->memory);
    if (v) memory = static_cast<float>(v->ScaledValue(0)) * std::ldexp(1.0f, -30);
  }
  return {cpu, memory};
}

}  // namespace tkctl::hub::storage::resourceutil
