/*
 * Turns a record's json_choice option into C++ source text, after checking that the option fits
 * the record's fields. CheckJsonChoice has to succeed before JsonChoiceTable is called, because
 * the table printer looks up the discriminator and the named fields again and uses the results
 * without testing for null. The option takes one of two forms: members drawn from a single oneof,
 * or, when shadow is set, members that are ordinary record fields. The check branches between
 * them, while the printer handles both in one pass.
 */
#include "tools/protoc-gen-tkrec/json_choice.h"

#include <set>
#include <sstream>

#include "tkctl/options.pb.h"
#include "tools/protoc-gen-tkrec/names.h"

namespace tkrec {

namespace {

using pb::Descriptor;
using pb::FieldDescriptor;

// The reference points into the descriptor's own options, so it stays valid as long as the
// descriptor does. With the option unset it refers to protobuf's default instance, so presence has
// to be asked of HasJsonChoice.
const tkctl::JsonChoice& ChoiceOf(const Descriptor* d) {
  return d->options().GetExtension(tkctl::msg).json_choice();
}

// A C++ string literal of a text from the schema.
std::string Literal(const std::string& s) {
  // Only quotes and backslashes are escaped: the text a"b is printed as "a\"b". Other characters
  // are copied unchanged.
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Matches on the JSON key, not the schema's field name, and yields null when no field has that
// key.
const FieldDescriptor* Discriminator(const Descriptor* d) {
  for (int i = 0; i < d->field_count(); ++i)
    if (JsonKey(d->field(i)) == ChoiceOf(d).key()) return d->field(i);
  return nullptr;
}

bool Listed(const google::protobuf::RepeatedPtrField<std::string>& names, const std::string& name) {
  for (const auto& n : names)
    if (n == name) return true;
  return false;
}

// The shadow variant: members are record fields (not necessarily of a oneof), a raw member's
// record is one bytes field, shadow fields are texts or records, checks name record fields.
template <class Fail>
bool CheckShadow(const Descriptor* d, const tkctl::JsonChoice& c, Fail fail) {
  std::set<std::string> texts;
  for (const auto& m : c.member()) {
    const FieldDescriptor* f = d->FindFieldByName(m.field());
    // real_containing_oneof ignores the synthetic oneof of a proto3 optional field, so an optional
    // record is accepted here and an arm of a declared oneof is not.
    if (!f || f->type() != FieldDescriptor::TYPE_MESSAGE || f->is_repeated() || f->real_containing_oneof())
      return fail("member " + m.field() + " is not a record field outside a oneof");
    if (!texts.insert(m.text()).second) return fail("the text \"" + m.text() + "\" is named twice");
    if (m.bare()) return fail("member " + m.field() + ": bare members have no shadow form");
    const Descriptor* md = f->message_type();
    if (Listed(c.shadow().raw(), m.field()) &&
        (md->field_count() != 1 || md->field(0)->type() != FieldDescriptor::TYPE_BYTES || md->field(0)->is_repeated()))
      return fail("raw member " + m.field() + " does not hold exactly one bytes field");
  }
  for (const auto& name : c.shadow().field()) {
    const FieldDescriptor* f = d->FindFieldByName(name);
    // The order of the tests matters: message_type() is reached only once the field is known to
    // exist and to be a message. A text with presence, such as an optional string, is rejected.
    if (!f || f->is_repeated() || f->real_containing_oneof() ||
        (f->type() != FieldDescriptor::TYPE_STRING && f->type() != FieldDescriptor::TYPE_MESSAGE) ||
        (f->type() == FieldDescriptor::TYPE_STRING && f->has_presence()) ||
        (f->type() == FieldDescriptor::TYPE_MESSAGE &&
         (f->options().GetExtension(tkctl::field).inline_() || f->options().GetExtension(tkctl::field).embedded() ||
          IsTimestamp(f->message_type()) || IsWellKnownRecord(f->message_type()))))
      return fail("shadow field " + name + " is neither a plain text nor a record field");
  }
  for (const auto& k : c.shadow().check()) {
    // A check may leave out its field; JsonChoiceTable then prints 0, which is never a valid
    // protobuf field number.
    if (!k.has_field()) continue;
    const FieldDescriptor* f = d->FindFieldByName(k.field());
    if (!f || f->type() != FieldDescriptor::TYPE_MESSAGE || f->is_repeated())
      return fail("check " + k.key() + ": " + k.field() + " is not a record field");
  }
  return true;
}

std::string Joined(const google::protobuf::RepeatedPtrField<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

}  // namespace

bool HasJsonChoice(const Descriptor* d) { return d->options().GetExtension(tkctl::msg).has_json_choice(); }

bool CheckJsonChoice(const Descriptor* d, std::string* error) {
  if (!HasJsonChoice(d)) return true;
  const auto& c = ChoiceOf(d);
  // Returning false lets each caller report and leave in one statement. CheckShadow receives this
  // same lambda, so its errors carry the record's name too.
  auto fail = [&](const std::string& why) {
    *error = d->full_name() + ": json_choice: " + why;
    return false;
  };
  if (d->options().GetExtension(tkctl::msg).custom_json()) return fail("the record has custom_json as well");
  const FieldDescriptor* key = Discriminator(d);
  if (!key || key->type() != FieldDescriptor::TYPE_STRING || key->is_repeated() || key->has_presence())
    return fail("the key \"" + c.key() + "\" is not the JSON key of a plain text field");
  if (c.member().empty()) return fail("no member");
  // The shadow form ends here, so the rule about the record's remaining fields, checked last
  // below, binds only the oneof form.
  if (c.has_shadow()) return CheckShadow(d, c, fail);
  const pb::OneofDescriptor* group = nullptr;
  std::set<std::string> texts;
  std::set<const FieldDescriptor*> members;
  for (const auto& m : c.member()) {
    const FieldDescriptor* f = d->FindFieldByName(m.field());
    // Repetition needs no test, since protobuf allows no repeated field in a oneof.
    if (!f || f->type() != FieldDescriptor::TYPE_MESSAGE || !f->real_containing_oneof())
      return fail("member " + m.field() + " is not a record field of a oneof");
    // The first member settles the oneof and each later one is compared with it.
    if (group && f->real_containing_oneof() != group) return fail("the members are not of one oneof");
    group = f->real_containing_oneof();
    if (!texts.insert(m.text()).second || !members.insert(f).second)
      return fail("member " + m.field() + " or its text \"" + m.text() + "\" is named twice");
  }
  // Singular records may stand beside the key and the members, unless they are inline, embedded,
  // timestamps or well-known records. An arm of the oneof that the option does not list as a
  // member fails here, because it still has a containing oneof.
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f != key && !members.count(f) &&
        (f->type() != FieldDescriptor::TYPE_MESSAGE || f->is_repeated() || f->real_containing_oneof() ||
         f->options().GetExtension(tkctl::field).inline_() || f->options().GetExtension(tkctl::field).embedded() ||
         IsTimestamp(f->message_type()) || IsWellKnownRecord(f->message_type())))
      return fail("field " + f->name() + " is neither the key, a member nor a record");
  }
  return true;
}

std::string JsonChoiceTable(const Descriptor* d) {
  const auto& c = ChoiceOf(d);
  const std::string n = TypeName(d);
  std::ostringstream o;
  o << "const ::tkctl::record::JsonChoiceMember " << n << "_choice_members[] = {\n";
  for (const auto& m : c.member()) {
    // Raw wins if a member is in both lists. Without a shadow both lists are empty, so each member
    // gets kShadowOwn.
    const char* shadow = Listed(c.shadow().raw(), m.field())     ? "::tkctl::record::kShadowRaw"
                         : Listed(c.shadow().whole(), m.field()) ? "::tkctl::record::kShadowWhole"
                                                                 : "::tkctl::record::kShadowOwn";
    o << "    {" << d->FindFieldByName(m.field())->number() << ", " << Literal(m.text()) << ", "
      << (m.bare() ? "true" : "false") << ", " << shadow << "},\n";
  }
  std::string flags;
  if (c.fold_write()) flags = "::tkctl::record::kChoiceFoldWrite";
  // The separator appears only when both flags are set; with neither, the string stays empty and 0
  // is printed in its place.
  if (c.fold_read()) flags += std::string(flags.empty() ? "" : " | ") + "::tkctl::record::kChoiceFoldRead";
  o << "};\n";
  std::string shadow = "nullptr";
  if (c.has_shadow()) {
    const auto& sh = c.shadow();
    // The closing 0 keeps the array from being empty, which C++ does not allow, and is left out of
    // the printed size: fields 4 and 7 give {4, 7, 0} with size 2. The null row ending the checks
    // works the same way.
    o << "const uint32_t " << n << "_shadow_fields[] = {";
    for (const auto& f : sh.field()) o << d->FindFieldByName(f)->number() << ", ";
    o << "0};\n" << "const ::tkctl::record::JsonShadowCheck " << n << "_shadow_checks[] = {\n";
    for (const auto& k : sh.check())
      o << "    {" << Literal(k.key()) << ", " << (k.has_field() ? d->FindFieldByName(k.field())->number() : 0) << ", "
        << Literal(Joined(k.bool_member())) << ", " << Literal(Joined(k.text_member())) << "},\n";
    o << "    {nullptr, 0, nullptr, nullptr}};\n"
      << "const ::tkctl::record::JsonShadow " << n << "_shadow = {" << n << "_shadow_fields, " << sh.field_size()
      << ", " << n << "_shadow_checks, " << sh.check_size() << ", " << Literal(sh.read_config()) << "};\n";
    shadow = "&" + n + "_shadow";
  }
  // Printed after the member and shadow tables because its initializer names them; the hook
  // functions likewise precede the hooks struct that takes their addresses. Without refuse, its
  // text becomes nullptr while its two error texts are still printed as literals.
  o << "const ::tkctl::record::JsonChoice " << n << "_choice = {" << Discriminator(d)->number() << ", "
    << Literal(c.key()) << ", " << Literal(c.config()) << ", " << (flags.empty() ? "0" : flags) << ", "
    << Literal(c.write_error()) << ", " << Literal(c.read_error()) << ", " << Literal(c.context()) << ", "
    << Literal(c.shape()) << ", " << n << "_choice_members, " << c.member_size() << ", " << shadow << ", "
    << (c.has_refuse() ? Literal(c.refuse().text()) : "nullptr") << ", " << Literal(c.refuse().read_error()) << ", "
    << Literal(c.refuse().write_error()) << "};\n"
    << "bool " << n << "_choice_write(const void* msg, ::tkctl::record::JsonOut& out) {\n"
    << "  return ::tkctl::record::json::WriteChoice(" << n << "::kTable, msg, out);\n}\n"
    << "bool " << n << "_choice_read(void* msg, ::tkctl::record::JsonIn& in) {\n"
    << "  return ::tkctl::record::json::ReadChoice(" << n << "::kTable, msg, in);\n}\n"
    << "bool " << n << "_choice_empty(const void*) { return false; }\n"
    << "const ::tkctl::record::JsonHooks " << n << "_hooks = {&" << n << "_choice_write, &" << n
    << "_choice_read, &" << n << "_choice_empty};\n";
  return o.str();
}

}  // namespace tkrec
