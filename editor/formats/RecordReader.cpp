// Reading records: the header, then property entries resolved by path
// against the carrier's stored properties and checked against their kinds.
#include <string>

#include "editor/platform/Utf.h"
#include "editor/formats/Records.h"
#include "editor/formats/StreamValues.h"

namespace kest {

// Parses one record from the byte stream straight into an object. The three readers at the end
// differ only in the carrier and property table they hand to ReadRecord, which checks the
// signature, steps over two names and then takes path and value entries until an empty path. For
// each entry Resolve finds the table row, ToPropValue checks the value against the row's kind, and
// the row's setter stores it at once. An object whose record fails therefore keeps the entries set
// before the failure, and callers must look at the result before using it.
const char* const SInvalidStreamFormat = "Invalid stream format";
const char* const SReadError = "Stream read error";

namespace {

const char* const SUnknownProperty = "Property %s does not exist";
const char* const SInvalidPropertyPath = "Invalid property path";
const char* const SInvalidPropertyValue = "Invalid property value";

std::string UnknownProperty(const std::string& path) {
  std::string text = SUnknownProperty;
  text.replace(text.find("%s"), 2, path);
  return text;
}

// Converts a value read from the stream to a property value of the kind;
// false when the tag does not fit the kind.
bool ToPropValue(const TStreamValue& value, TPropKind kind, std::span<const std::string_view> names, TPropValue& out) {
  switch (kind) {
    case TPropKind::pkInteger:
    case TPropKind::pkColor:
      if (!value.IsInteger()) return false;
      // A colour keeps its low 32 bits as an unsigned number, so -1 becomes 4294967295.
      out.Int = kind == TPropKind::pkColor ? static_cast<int64_t>(static_cast<uint32_t>(value.Int)) : value.Int;
      return true;
    case TPropKind::pkBoolean:
      if (value.Type != vaFalse && value.Type != vaTrue) return false;
      out.Int = value.Type == vaTrue ? 1 : 0;
      return true;
    case TPropKind::pkEnum:
      if (value.Type != vaIdent) return false;
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == value.Ident) {
          // The stored number is the name's place in the table row, so reordering the names
          // changes what is loaded. Unlike a set member, an unknown name fails the entry.
          out.Int = static_cast<int64_t>(i);
          return true;
        }
      return false;
    case TPropKind::pkSet:
      if (value.Type != vaSet) return false;
      out.Int = 0;
      for (const auto& member : value.Members)  // unknown members are ignored
        for (size_t i = 0; i < names.size(); ++i)
          if (names[i] == member) out.Int |= int64_t{1} << i;
      return true;
    case TPropKind::pkString:
      if (!value.IsString()) return false;
      out.Text = value.Text;
      return true;
    case TPropKind::pkBinary:
      if (value.Type != vaBinary) return false;
      out.Bytes = value.Bytes;
      return true;
    case TPropKind::pkReadOnly:
      // Any value is accepted and out stays as it came, yet ReadRecord still calls the setter.
      return true;
  }
  return false;
}

// What a path names on a carrier.
enum class TPathTarget : uint8_t { ptStored, ptCarrierOwn, ptUnknown, ptInvalid };

// Sets found only for ptStored. With a carrier Property of "P", the path "P.Text" is looked up as
// "Text", while "PX.Text" is unknown because no dot follows the prefix.
template <typename T>
TPathTarget Resolve(const TCarrier& carrier, const std::vector<TStoredProperty<T>>& props, const std::string& path,
                    const TStoredProperty<T>*& found) {
  // The carrier's inherited Name and Tag exist but are never written.
  if (path == "Name" || path == "Tag") return TPathTarget::ptCarrierOwn;
  if (path.starts_with("Name.") || path.starts_with("Tag.")) return TPathTarget::ptInvalid;
  std::string_view rest = path;
  if (!carrier.Property.empty()) {
    if (path == carrier.Property) return TPathTarget::ptInvalid;  // an object, not a value
    if (!rest.starts_with(carrier.Property) || rest.size() <= carrier.Property.size() ||
        rest[carrier.Property.size()] != '.')
      return TPathTarget::ptUnknown;
    rest.remove_prefix(carrier.Property.size() + 1);
  }
  // Exact names are tried over the whole table first, so a stored name that itself contains a dot
  // is not refused because its first part is stored too.
  for (const auto& p : props)
    if (p.Name == rest) {
      found = &p;
      return TPathTarget::ptStored;
    }
  // A path through a stored value that is not an object.
  for (const auto& p : props)
    if (rest.starts_with(p.Name) && rest.size() > p.Name.size() && rest[p.Name.size()] == '.')
      return TPathTarget::ptInvalid;
  return TPathTarget::ptUnknown;
}

template <typename T>
TStreamResult ReadRecord(TByteStream& stream, const TCarrier& carrier, const std::vector<TStoredProperty<T>>& props,
                         T& object) {
  const size_t start = stream.Position();
  char signature[4];
  if (!stream.ReadBytes(signature, 4)) {
    // No record can start in so short a rest, so the stream goes to its end, while the failure
    // reports where the record began.
    stream.SetPosition(stream.Size());
    return TStreamResult::Failure(start, SReadError);
  }
  if (std::string_view(signature, 4) != "TPF0") return TStreamResult::Failure(start, SInvalidStreamFormat);
  std::string className;
  std::string componentName;
  // Both names are read only to get past them; neither is compared with the carrier.
  if (!ReadShortString(stream, className) || !ReadShortString(stream, componentName))
    return TStreamResult::Failure(stream.Position(), SReadError);
  const std::string prefix = "Error reading " + std::string(carrier.ClassName) + ".";
  for (;;) {
    std::string path;
    const size_t entry = stream.Position();
    if (!ReadShortString(stream, path)) return TStreamResult::Failure(entry, prefix + ": " + SReadError);
    if (path.empty()) break;
    const TStoredProperty<T>* property = nullptr;
    const TPathTarget target = Resolve(carrier, props, path, property);
    // This check comes before the value is read, so the reported position is just after the path.
    // An unknown property is refused only after its value, and a broken value there gives a read
    // error instead.
    if (target == TPathTarget::ptInvalid)
      return TStreamResult::Failure(stream.Position(), prefix + path + ": " + SInvalidPropertyPath);
    TStreamValue value;
    if (!ReadValue(stream, value)) return TStreamResult::Failure(stream.Position(), prefix + path + ": " + SReadError);
    if (target == TPathTarget::ptUnknown)
      return TStreamResult::Failure(stream.Position(), prefix + path + ": " + UnknownProperty(path));
    // Name and Tag must have a fitting type, but their values are dropped.
    if (target == TPathTarget::ptCarrierOwn) {
      if (path == "Tag" ? !value.IsInteger() : !value.IsString())
        return TStreamResult::Failure(stream.Position(), prefix + path + ": " + SInvalidPropertyValue);
      continue;
    }
    TPropValue converted;
    if (!ToPropValue(value, property->Kind, property->Names, converted))
      return TStreamResult::Failure(stream.Position(), prefix + path + ": " + SInvalidPropertyValue);
    // Only ptStored gets this far, so property is not null. A path that occurs twice is set twice,
    // in stream order.
    property->Set(object, converted);
  }
  uint8_t children = 0;
  if (!stream.ReadU8(children)) return TStreamResult::Failure(stream.Position(), SReadError);
  // The byte after the property list must be zero. The position has already moved past it, hence
  // the - 1 to report the byte itself.
  if (children != 0) return TStreamResult::Failure(stream.Position() - 1, SInvalidStreamFormat);
  return TStreamResult::Success(stream.Position());
}

// The table is built on the first call and then shared. A record without this entry still reads
// successfully and leaves ElementClass unchanged.
const std::vector<TStoredProperty<TClassRecord>>& ClassRecordProperties() {
  static const std::vector<TStoredProperty<TClassRecord>> props = {
      {"ElementClass", TPropKind::pkString, {},
       [](const TClassRecord& r, TPropValue& v) { v.Text = r.ElementClass; },
       [](TClassRecord& r, const TPropValue& v) { r.ElementClass = v.Text; }}};
  return props;
}

}  // namespace

TStreamResult ReadStateRecord(TByteStream& stream, TMemoState& state) {
  return ReadRecord(stream, kStateSaver, StateProperties(), state);
}

TStreamResult ReadClassRecord(TByteStream& stream, TClassRecord& record) {
  return ReadRecord(stream, kElementClassSaver, ClassRecordProperties(), record);
}

// The table depends on the element's CN(), so the element must already be created from the class
// record before this one can be read.
TStreamResult ReadElementRecord(TByteStream& stream, TREElement& element) {
  return ReadRecord(stream, kElementSaver, ElementProperties(element.CN()), element);
}

}  // namespace kest
