// Names and sizes of the stream's type codes, for the reader, the writer and their messages.
#include "persistence/nrbf/NrbfGraph.h"

#include <fmt/format.h>

namespace blockhat::nrbf {

// Maps the stream's type codes to byte widths and to words through plain switches that keep no
// state, so calls may come in any order. The two name functions return views of string literals,
// which stay valid for the whole run and need no freeing. TypeInfo::Describe builds on both of
// them and returns an owned string, since it may have to join a name with a suffix or a class
// name.
std::optional<std::size_t> PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            // Char, Decimal, String, Null, None and unknown codes have no fixed width here, so a
            // caller must handle the empty result before multiplying a count by the size.
            return std::nullopt;
    }
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::None:
            return "none";
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // A value matching no case lands here, so a message can still be built from a bad code.
    return "unknown";
}

std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "primitive";
        case BinaryType::String:
            return "string";
        case BinaryType::Object:
            return "object";
        case BinaryType::SystemClass:
            return "system class";
        case BinaryType::Class:
            return "class";
        case BinaryType::ObjectArray:
            return "object array";
        case BinaryType::StringArray:
            return "string array";
        case BinaryType::PrimitiveArray:
            return "primitive array";
    }
    return "unknown";
}

// Which other fields count depends on binaryType: primitive is read only for the two primitive
// kinds, className only for the two class kinds. An Int32 array gives "Int32[]", and a Class whose
// className is "TileData" gives "class TileData".
std::string TypeInfo::Describe() const {
    switch (binaryType) {
        case BinaryType::Primitive:
            return std::string(PrimitiveTypeName(primitive));
        case BinaryType::PrimitiveArray:
            return fmt::format("{}[]", PrimitiveTypeName(primitive));
        case BinaryType::Class:
        case BinaryType::SystemClass:
            return fmt::format("{} {}", BinaryTypeName(binaryType), className);
        // String, Object and their array kinds need no further detail, so the bare kind name is
        // the whole description; an unlisted code gives "unknown".
        default:
            return std::string(BinaryTypeName(binaryType));
    }
}

}  // namespace blockhat::nrbf
