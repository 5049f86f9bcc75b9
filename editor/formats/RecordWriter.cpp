// Writing records: each stored property is written in table order by the
// rules of its kind (always, when not empty, or never).
#include <string>

#include "editor/platform/Utf.h"
#include "editor/formats/Records.h"
#include "editor/formats/StreamValues.h"

namespace kest {
namespace {

void WriteHeader(TByteStream& stream, const TCarrier& carrier) {
  stream.WriteBytes("TPF0", 4);
  WriteShortString(stream, carrier.ClassName);
  WriteShortString(stream, "");
}

void WriteEnd(TByteStream& stream) {
  stream.WriteU8(0);  // end of the property list
  stream.WriteU8(0);  // end of the (empty) child list
}

// For kElementSaver the name "Text" becomes "SaveElement.Text"; for kElementClassSaver, whose
// Property is empty, the name goes out bare with no leading dot.
std::string PathOf(const TCarrier& carrier, std::string_view name) {
  if (carrier.Property.empty()) return std::string(name);
  return std::string(carrier.Property) + "." + std::string(name);
}

template <typename T>
void WriteProperties(TByteStream& stream, const TCarrier& carrier, const std::vector<TStoredProperty<T>>& props,
                     const T& object) {
  for (const auto& p : props) {
    if (p.Kind == TPropKind::pkReadOnly) continue;
    // A fresh value for each property, because a getter fills only the member its kind uses and
    // the emptiness tests below must not see text or bytes left by an earlier one.
    TPropValue v;
    p.Get(object, v);
    // Emptiness is settled before the path is written: once a name is in the stream, a value has
    // to follow it.
    if (p.Kind == TPropKind::pkString && v.Text.empty()) continue;
    if (p.Kind == TPropKind::pkBinary && v.Bytes.empty()) continue;
    WriteShortString(stream, PathOf(carrier, p.Name));
    switch (p.Kind) {
      case TPropKind::pkInteger:
      case TPropKind::pkColor:
        // Colours with the top bit set turn negative here but keep their bits: 0xFF000008 is
        // written as -16777208, and the setter's cast to uint32_t restores it.
        WriteIntegerValue(stream, static_cast<int32_t>(v.Int));
        break;
      case TPropKind::pkBoolean:
        WriteIdentValue(stream, v.Int != 0 ? "True" : "False");
        break;
      case TPropKind::pkEnum:
        // An ordinal outside Names is written as the first name, so an enum property needs a
        // non-empty Names list.
        WriteIdentValue(stream, v.Int >= 0 && static_cast<size_t>(v.Int) < p.Names.size() ? p.Names[v.Int] : p.Names[0]);
        break;
      case TPropKind::pkSet: {
        std::vector<std::string_view> members;
        // Bit i stands for Names[i]: bits 5 (binary 101) of FontStyle give fsBold and fsUnderline.
        // Bits past the end of Names are not written.
        for (size_t i = 0; i < p.Names.size(); ++i)
          if ((v.Int >> i) & 1) members.push_back(p.Names[i]);
        WriteSetValue(stream, members);
        break;
      }
      case TPropKind::pkString:
        WriteStringValue(stream, v.Text);
        break;
      case TPropKind::pkBinary:
        WriteBinaryValue(stream, v.Bytes);
        break;
      case TPropKind::pkReadOnly:
        break;
    }
  }
}

}  // namespace

void WriteStateRecord(TByteStream& stream, const TMemoState& state) {
  WriteHeader(stream, kStateSaver);
  WriteProperties(stream, kStateSaver, StateProperties(), state);
  WriteEnd(stream);
}

void WriteClassRecord(TByteStream& stream, std::u16string_view className) {
  WriteHeader(stream, kElementClassSaver);
  WriteShortString(stream, "ElementClass");
  // Written even when className is empty, unlike a string that goes through WriteProperties.
  WriteStringValue(stream, className);
  WriteEnd(stream);
}

void WriteElementRecord(TByteStream& stream, TREElement& element) {
  element.EditStyle()->WriteAccess = true;
  WriteHeader(stream, kElementSaver);
  WriteProperties(stream, kElementSaver, ElementProperties(element.CN()), static_cast<const TREElement&>(element));
  WriteEnd(stream);
}

}  // namespace kest
