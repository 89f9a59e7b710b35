// Writes an object graph as a binary-serialised stream laid out the way the .NET BinaryFormatter lays it out.
#include "persistence/nrbf/NrbfWriter.h"

#include <cassert>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace blockhat::nrbf {
namespace {

// Turns a graph of class and array nodes into one byte vector, appending only, so an id has to be
// known at the moment it is written. WriteAll works from a queue: writing one node queues the
// nodes it refers to, through ObjectValue and IdOf, until none are left. Objects, inline structs
// and libraries draw their ids from one counter, so the order of the calls decides the numbers in
// the stream. A writer serves for a single WriteAll call, which moves the bytes out.
class StreamWriter {
  public:
    explicit StreamWriter(const Graph& graph) : graph_(graph), ids_(graph.nodes.size(), 0) {}

    std::vector<std::uint8_t> WriteAll() {
        assert(graph_.root < graph_.nodes.size() && "the root must be a node of the graph");
        // Asking for the root's id also queues it, which gives the loop below its first node;
        // being the first call, it returns 1.
        const std::int32_t rootId = IdOf(graph_.root);
        Byte(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
        while (!queue_.empty()) {
            const auto [node, id] = queue_.front();
            queue_.pop_front();
            WriteNode(node, id);
        }
        Byte(RecordType::MessageEnd);
        return std::move(out_);
    }

  private:
    void Byte(std::uint8_t b) { out_.push_back(b); }
    void Byte(RecordType type) { out_.push_back(static_cast<std::uint8_t>(type)); }
    void Byte(BinaryType type) { out_.push_back(static_cast<std::uint8_t>(type)); }
    void Byte(PrimitiveType type) { out_.push_back(static_cast<std::uint8_t>(type)); }

    // Appends the lowest `size` bytes of value, least significant first: Int32(1) gives 01 00 00
    // 00 and Int32(-1) gives four FF bytes. The size must not exceed 8, or the shift would reach
    // the width of the type.
    void LittleEndian(std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Int32(std::int32_t value) { LittleEndian(static_cast<std::uint32_t>(value), 4); }

    // Prefixes the text with its byte count, seven bits to a byte from the low end, with the top
    // bit set while more follow. A length of 300 becomes AC 02: 300 & 0x7F is 0x2C, marked to AC,
    // and 300 >> 7 leaves 2. Testing at the end of the loop gives an empty string its single 0
    // byte.
    void String(const std::string& text) {
        std::size_t length = text.size();
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            if (length != 0) group |= 0x80;
            out_.push_back(group);
        } while (length != 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // The id of a referenced object, given (and the object queued) when first asked for.
    std::int32_t IdOf(NodeIndex node) {
        if (ids_[node] != 0) return ids_[node];
        const std::int32_t id = nextId_++;
        // Recorded before the node is written, so later references get the same id and the node is
        // queued only once.
        ids_[node] = id;
        queue_.emplace_back(node, id);
        return id;
    }

    std::int32_t LibraryId(const std::string& library) {
        const auto found = libraries_.find(library);
        assert(found != libraries_.end() && "a library is written before the record that names it");
        return found->second;
    }

    void EnsureLibrary(const std::string& library) {
        // An empty name means a system class in WriteClass, so nothing is written or registered
        // for it. A BinaryType::Class type therefore needs a named library, or LibraryId finds
        // nothing.
        if (library.empty() || libraries_.contains(library)) return;
        const std::int32_t id = nextId_++;
        libraries_.emplace(library, id);
        Byte(RecordType::BinaryLibrary);
        Int32(id);
        String(library);
    }

    void EnsureLibraries(const TypeInfo& type) {
        if (type.binaryType == BinaryType::Class) EnsureLibrary(type.library);
    }

    void AdditionalInfo(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(type.primitive);
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                Int32(LibraryId(type.library));
                break;
            default:
                break;
        }
    }

    void Primitive(const Value& value, PrimitiveType type) {
        assert(value.kind == Value::Kind::Primitive && value.primitive == type &&
               "a primitive member holds a value of its own type");
        const auto size = PrimitiveSize(type);
        assert(size && "only fixed-size primitives are written");
        LittleEndian(value.bits, *size);
    }

    // A member value or array element of a non-primitive type.
    void ObjectValue(const Value& value) {
        if (value.kind == Value::Kind::Null) {
            Byte(RecordType::ObjectNull);
            return;
        }
        assert(value.kind == Value::Kind::Node && value.node < graph_.nodes.size() &&
               "an object member holds null or a node");
        const ClassNode* object = graph_.nodes[value.node].AsClass();
        if (object != nullptr && object->valueType) {
            // A struct takes a fresh id that is not stored in ids_, so a struct node used in two
            // places is written in full twice under two ids. The recursion ends only because the
            // graph has no cycles.
            WriteNode(value.node, nextId_++);
            return;
        }
        Byte(RecordType::MemberReference);
        Int32(IdOf(value.node));
    }

    void WriteNode(NodeIndex index, std::int32_t id) {
        const Node& node = graph_.nodes[index];
        if (const ClassNode* object = node.AsClass()) {
            WriteClass(*object, id);
        } else {
            WriteArray(*node.AsArray(), id);
        }
    }

    // The id of the record that already described this class, if any. Instances sharing one
    // ClassInfo are found without comparing names.
    std::optional<std::int32_t> MetadataId(const ClassNode& object) {
        const auto byInfo = metadataByInfo_.find(object.classInfo.get());
        if (byInfo != metadataByInfo_.end()) return byInfo->second;
        const auto byName = metadata_.find(std::make_pair(object.classInfo->name, object.classInfo->library));
        if (byName == metadata_.end()) return std::nullopt;
        // Remembers this ClassInfo by address, so its next instance skips the name lookup. Since a
        // match by name writes no member list, two ClassInfo with the same name and library must
        // describe the same members in the same order.
        metadataByInfo_.emplace(object.classInfo.get(), byName->second);
        return byName->second;
    }

    void WriteClass(const ClassNode& object, std::int32_t id) {
        const ClassInfo& info = *object.classInfo;
        assert(object.values.size() == info.members.size() && "one value per member");
        const std::optional<std::int32_t> metadataId = MetadataId(object);
        if (metadataId) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(*metadataId);
        } else {
            // Library records go out before the first byte of this one: they cannot stand inside
            // the class description, and LibraryId needs them registered.
            EnsureLibrary(info.library);
            for (const MemberInfo& member : info.members) EnsureLibraries(member.type);
            metadata_.emplace(std::make_pair(info.name, info.library), id);
            metadataByInfo_.emplace(object.classInfo.get(), id);
            const bool system = info.library.empty();
            Byte(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
            Int32(id);
            String(info.name);
            Int32(static_cast<std::int32_t>(info.members.size()));
            // The description goes by columns: all names, then all type bytes, then the extra data
            // of the types that have some. A Primitive member followed by a SystemClass one gives
            // two names, two type bytes, then a primitive type byte and a class name.
            for (const MemberInfo& member : info.members) String(member.name);
            for (const MemberInfo& member : info.members) Byte(member.type.binaryType);
            for (const MemberInfo& member : info.members) AdditionalInfo(member.type);
            if (!system) Int32(LibraryId(info.library));
        }
        for (std::size_t i = 0; i < object.values.size(); ++i) {
            const TypeInfo& type = info.members[i].type;
            if (type.binaryType == BinaryType::Primitive) {
                Primitive(object.values[i], type.primitive);
            } else {
                ObjectValue(object.values[i]);
            }
        }
    }

    void WriteArray(const ArrayNode& array, std::int32_t id) {
        assert((array.lengths.size() == 1 || array.lengths.size() == 2) && "arrays have rank 1 or 2");
        const bool primitive = array.elementType.binaryType == BinaryType::Primitive;
        // Only primitive arrays of rank 1 have the short record; one of rank 2 takes the general
        // record, though its elements are still written raw below.
        if (primitive && array.lengths.size() == 1) {
            Byte(RecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(array.lengths[0]);
            Byte(array.elementType.primitive);
        } else {
            EnsureLibraries(array.elementType);
            Byte(RecordType::BinaryArray);
            Int32(id);
            Byte(static_cast<std::uint8_t>(array.lengths.size() == 1 ? 0 : 2));  // single / rectangular
            Int32(static_cast<std::int32_t>(array.lengths.size()));
            for (std::int32_t length : array.lengths) Int32(length);
            Byte(array.elementType.binaryType);
            AdditionalInfo(array.elementType);
        }
        for (const Value& element : array.elements) {
            if (primitive) {
                Primitive(element, array.elementType.primitive);
            } else {
                ObjectValue(element);
            }
        }
    }

    const Graph& graph_;
    std::vector<std::uint8_t> out_;
    std::vector<std::int32_t> ids_;  // by node; 0 until the node is given an id
    std::map<std::string, std::int32_t> libraries_;
    std::map<std::pair<std::string, std::string>, std::int32_t> metadata_;
    std::map<const ClassInfo*, std::int32_t> metadataByInfo_;
    std::deque<std::pair<NodeIndex, std::int32_t>> queue_;
    // Starts at 1 because 0 marks a node without an id in ids_.
    std::int32_t nextId_ = 1;
};

}  // namespace

std::vector<std::uint8_t> WriteNrbf(const Graph& graph) {
    return StreamWriter(graph).WriteAll();
}

}  // namespace blockhat::nrbf
