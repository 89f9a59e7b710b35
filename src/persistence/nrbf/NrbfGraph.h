// The object graph of a binary-serialised stream: classes with typed members, arrays, primitive values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat::nrbf {

// Record kinds as they appear in the first byte of every record.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member's or an array element's type is described.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive value types. Only the fixed-size ones are read and written here; Char, Decimal,
// Null and String never occur in the game's records and are rejected as unsupported.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Size in bytes of a fixed-size primitive, or nothing for the unsupported ones.
[[nodiscard]] std::optional<std::size_t> PrimitiveSize(PrimitiveType type);
// Readable names for messages: "Int32", "Class", "BinaryArray"...
[[nodiscard]] std::string_view PrimitiveTypeName(PrimitiveType type);
[[nodiscard]] std::string_view BinaryTypeName(BinaryType type);

// The declared type of one member or of the elements of an array.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
    std::string className;                          // for Class and SystemClass
    std::string library;                            // for Class: the library's name (not its id)

    TypeInfo() = default;
    TypeInfo(BinaryType binaryType_, PrimitiveType primitive_, std::string className_, std::string library_)
        : binaryType(binaryType_),
          primitive(primitive_),
          className(std::move(className_)),
          library(std::move(library_)) {}
    static TypeInfo Primitive(PrimitiveType p) { return TypeInfo(BinaryType::Primitive, p, {}, {}); }
    static TypeInfo Class(std::string name, std::string library) {
        return TypeInfo(BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library));
    }
    static TypeInfo SystemClass(std::string name) {
        return TypeInfo(BinaryType::SystemClass, PrimitiveType::None, std::move(name), {});
    }

    friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
    // "Int32", "class TileData[,]", "system class System.Int32[,]"...
    [[nodiscard]] std::string Describe() const;
};

struct MemberInfo {
    std::string name;
    TypeInfo type;

    MemberInfo() = default;
    MemberInfo(std::string name_, TypeInfo type_) : name(std::move(name_)), type(std::move(type_)) {}
    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// A class's name, its library (empty for system classes) and its members in stream order.
struct ClassInfo {
    std::string name;
    std::string library;
    std::vector<MemberInfo> members;

    ClassInfo() = default;
    ClassInfo(std::string name_, std::string library_, std::vector<MemberInfo> members_)
        : name(std::move(name_)), library(std::move(library_)), members(std::move(members_)) {}
    friend bool operator==(const ClassInfo&, const ClassInfo&) = default;
};

// Index of a node in NrbfGraph::nodes.
using NodeIndex = std::size_t;

// One member value or array element: null, a primitive (its little-endian bits), or another node.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Node };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint64_t bits = 0;
    NodeIndex node = 0;

    static Value Null() { return Value{}; }
    static Value Bool(bool b) { return Value{Kind::Primitive, PrimitiveType::Boolean, b ? 1u : 0u, 0}; }
    static Value Int32(std::int32_t v) {
        return Value{Kind::Primitive, PrimitiveType::Int32, static_cast<std::uint32_t>(v), 0};
    }
    static Value Of(NodeIndex n) { return Value{Kind::Node, PrimitiveType::None, 0, n}; }

    [[nodiscard]] bool IsNull() const { return kind == Kind::Null; }
    [[nodiscard]] bool AsBool() const { return bits != 0; }
    [[nodiscard]] std::int32_t AsInt32() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
};

// An instance of a class. valueType marks instances of structs, which a stream carries inline at
// the place they are used instead of behind a reference.
struct ClassNode {
    std::shared_ptr<const ClassInfo> classInfo;
    std::vector<Value> values;  // one per member, in member order
    bool valueType = false;
};

// An array of rank 1 or 2; elements in row-major order (the last index varies fastest).
struct ArrayNode {
    std::vector<std::int32_t> lengths;
    TypeInfo elementType;
    std::vector<Value> elements;
};

// One object of the graph: a class instance or an array, as kind says (the other part stays empty).
struct Node {
    enum class Kind : std::uint8_t { Class, Array };
    Kind kind;
    ClassNode object;
    ArrayNode array;

    explicit Node(ClassNode object_) : kind(Kind::Class), object(std::move(object_)) {}
    explicit Node(ArrayNode array_) : kind(Kind::Array), array(std::move(array_)) {}

    [[nodiscard]] const ClassNode* AsClass() const { return kind == Kind::Class ? &object : nullptr; }
    [[nodiscard]] const ArrayNode* AsArray() const { return kind == Kind::Array ? &array : nullptr; }
    [[nodiscard]] ClassNode* AsClass() { return kind == Kind::Class ? &object : nullptr; }
    [[nodiscard]] ArrayNode* AsArray() { return kind == Kind::Array ? &array : nullptr; }
};

// A whole stream: its nodes and which one is the root object.
struct Graph {
    std::vector<Node> nodes;
    NodeIndex root = 0;

    NodeIndex Add(Node node) {
        nodes.push_back(std::move(node));
        return nodes.size() - 1;
    }
};

}  // namespace blockhat::nrbf
