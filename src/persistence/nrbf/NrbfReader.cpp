// Reads a binary-serialised stream into an object graph, rejecting anything damaged or unexpected.
#include "persistence/nrbf/NrbfReader.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace blockhat::nrbf {
namespace {

// Thrown inside this file only; ReadNrbf turns it into a Failure.
struct StreamError {
    // The text already includes the byte offset, because every throw goes through Fail, which
    // appends it.
    std::string message;
};

// A member value or array element as read, before references are resolved.
struct ReadElement {
    // Left at its null default for a reference or a run of nulls. For a reference, that null holds
    // the slot until ResolveReferences overwrites it.
    Value value;
    // Zero can mean "none" because ReadValueRecord rejects ids of zero or below.
    std::int32_t referenceId = 0;  // non-zero: a reference still to resolve
    std::int64_t nullRun = 0;      // non-zero: this many nulls (arrays only)
};

// Where a reference was found, so it can be filled in once every object is known.
struct PendingReference {
    // An index instead of a pointer, because graph_.nodes keeps growing while the stream is read
    // and its nodes move in memory.
    NodeIndex node = 0;
    std::size_t index = 0;  // member or element index
    std::int32_t id = 0;
    // Start of the reference record, kept so that a missing target can be reported where it was
    // named, long after the cursor has moved on.
    std::size_t offset = 0;
};

// Walks the bytes once with a single cursor, pos_, filling the graph and the id tables as it goes.
// A failed check throws StreamError and leaves the partly built state to be discarded with the
// reader. An instance serves for one ReadAll call, which moves the graph out.
class StreamReader {
  public:
    // Keeps only a view, so the bytes must outlive the reader.
    explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Reads the header, then records until the end record, and only then fills in references,
    // finds the root and looks for cycles. Those last steps need every object to be known.
    Graph ReadAll() {
        const std::int32_t rootId = ReadHeader();
        while (true) {
            // Taken before the type byte is consumed, so messages point at the start of the
            // record.
            const std::size_t offset = pos_;
            if (pos_ >= bytes_.size()) Fail(offset, "the stream ends before its end record");
            const auto type = static_cast<RecordType>(ReadByte());
            // Tested ahead of the switch, since a break inside the switch would leave only the
            // switch and not the loop.
            if (type == RecordType::MessageEnd) break;
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordType::ClassWithId:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::SystemClassWithMembersAndTypes:
                    ReadClass(type, offset, 0, false);
                    break;
                case RecordType::BinaryArray:
                    ReadBinaryArray(offset, 0);
                    break;
                case RecordType::ArraySinglePrimitive:
                    ReadArraySinglePrimitive(offset);
                    break;
                // A reference, a null or a typed primitive has no meaning outside an object or
                // array, so at this level it ends up here along with the unsupported records.
                default:
                    FailRecord(offset, type);
            }
        }
        if (pos_ != bytes_.size()) {
            Fail(pos_, fmt::format("{} bytes follow the end record", bytes_.size() - pos_));
        }
        // Must come before CheckForCycles: an unresolved reference is still a null value, and the
        // walk would miss the link it stands for.
        ResolveReferences();
        // The header gives a stream id, not a node index, so it has to be translated through the
        // table.
        const auto root = nodesById_.find(rootId);
        if (root == nodesById_.end()) Fail(0, fmt::format("the root object {} is not in the stream", rootId));
        graph_.root = root->second;
        CheckForCycles();
        // A member is not moved implicitly on return; without std::move the whole graph would be
        // copied.
        return std::move(graph_);
    }

  private:
    [[noreturn]] static void Fail(std::size_t offset, const std::string& what) {
        throw StreamError{fmt::format("{} (at byte {})", what, offset)};
    }

    [[noreturn]] static void FailRecord(std::size_t offset, RecordType type) {
        Fail(offset, fmt::format("unexpected record type {}", static_cast<int>(type)));
    }

    // Relies on pos_ never passing the end of the bytes; otherwise the unsigned subtraction would
    // wrap to a huge number.
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Compares the count with what is left instead of adding it to pos_, so a large count cannot
    // overflow the sum.
    void Require(std::size_t count, const char* what) {
        if (count > Remaining()) {
            Fail(pos_, fmt::format("the stream ends inside {} ({} bytes needed, {} left)", what, count,
                                   Remaining()));
        }
    }

    std::uint8_t ReadByte() {
        Require(1, "a record");
        return bytes_[pos_++];
    }

    // The first byte is the lowest: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300. The size may be at
    // most 8, as a ninth byte would shift by the full width of the result.
    std::uint64_t ReadLittleEndian(std::size_t size, const char* what) {
        Require(size, what);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += size;
        return value;
    }

    std::int32_t ReadInt32(const char* what) {
        // Goes through the unsigned type to keep the bit pattern, so FF FF FF FF reads as -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(4, what)));
    }

    // A count or length: an Int32 that must not be negative.
    std::int32_t ReadCount(const char* what) {
        const std::size_t offset = pos_;
        const std::int32_t value = ReadInt32(what);
        if (value < 0) Fail(offset, fmt::format("negative {} {}", what, value));
        return value;
    }

    // One length of an array: not negative and no longer than a saved board or piece can be.
    std::int32_t ReadArrayLength() {
        // Taken before the read so the message points at the length itself. A length of 0 or 32
        // passes; 33 does not.
        const std::size_t offset = pos_;
        const std::int32_t length = ReadCount("array length");
        if (length > kMaxArrayLength) {
            Fail(offset, fmt::format("array length {} is more than the {} a saved board or piece can have",
                                     length, kMaxArrayLength));
        }
        return length;
    }

    // A string prefixed by its length in 7-bit groups (at most five bytes), then UTF-8 bytes.
    std::string ReadString(const char* what) {
        const std::size_t offset = pos_;
        std::uint32_t length = 0;
        // Each byte gives seven bits, lowest group first, and its top bit says whether another
        // follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
        for (int i = 0;; ++i) {
            // Checked before a sixth byte is read, because its shift of 35 would be wider than the
            // 32-bit length.
            if (i == 5) Fail(offset, fmt::format("the length of {} takes more than five bytes", what));
            Require(1, what);
            const std::uint8_t byte = bytes_[pos_++];
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) break;
        }
        if (length > 0x7FFFFFFFu) Fail(offset, fmt::format("the length of {} is out of range", what));
        // Checked before the string is built, so a length of up to two gigabytes claimed by a
        // short stream never leads to an allocation.
        if (length > Remaining()) {
            Fail(offset,
                 fmt::format("{} of {} bytes does not fit the {} bytes left", what, length, Remaining()));
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    // Takes 17 bytes: the type byte and four Int32 values. The order of the reads is the layout of
    // the record, so even the unused one has to stay.
    std::int32_t ReadHeader() {
        if (bytes_.empty()) Fail(0, "the stream is empty");
        if (ReadByte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail(0, "the stream does not start with a header record");
        }
        const std::int32_t rootId = ReadInt32("the header");
        ReadInt32("the header");  // header id: not used by object streams
        const std::int32_t major = ReadInt32("the header");
        const std::int32_t minor = ReadInt32("the header");
        if (major != 1 || minor != 0) Fail(5, fmt::format("unsupported format version {}.{}", major, minor));
        if (rootId <= 0) Fail(1, fmt::format("invalid root object id {}", rootId));
        return rootId;
    }

    void ReadLibrary() {
        const std::size_t offset = pos_;
        const std::int32_t id = ReadInt32("a library record");
        std::string name = ReadString("a library name");
        // emplace leaves an existing entry alone and reports false, which is how a repeated id is
        // noticed.
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail(offset, fmt::format("library id {} is defined twice", id));
        }
    }

    // The result refers into a std::map, whose entries stay put when others are added. The callers
    // copy it into their own type or class description.
    const std::string& LibraryName(std::int32_t id, std::size_t offset) {
        const auto found = libraries_.find(id);
        if (found == libraries_.end())
            Fail(offset, fmt::format("library {} is not defined before its use", id));
        return found->second;
    }

    // With mustHaveSize set, the returned type is one for which PrimitiveSize has an answer.
    // ReadPrimitive and ReadPrimitiveElements depend on this when they dereference that answer
    // unchecked.
    PrimitiveType ReadPrimitiveType(bool mustHaveSize) {
        const std::size_t offset = pos_;
        const std::uint8_t code = ReadByte();
        if (code < 1 || code > 18 || code == 4) Fail(offset, fmt::format("unknown primitive type {}", code));
        const auto type = static_cast<PrimitiveType>(code);
        if (mustHaveSize && !PrimitiveSize(type)) {
            Fail(offset, fmt::format("primitive type {} is not supported", PrimitiveTypeName(type)));
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        const std::size_t offset = pos_;
        const std::uint8_t code = ReadByte();
        // The enum names every code from 0 to 7, so the cast below yields a named value.
        if (code > 7) Fail(offset, fmt::format("unknown member type {}", code));
        return static_cast<BinaryType>(code);
    }

    // The extra description that follows a binary type: a primitive type, a class name, or nothing.
    TypeInfo ReadAdditionalInfo(BinaryType binaryType) {
        TypeInfo info;
        info.binaryType = binaryType;
        switch (binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                info.primitive = ReadPrimitiveType(true);
                break;
            case BinaryType::SystemClass:
                info.className = ReadString("a class name");
                break;
            case BinaryType::Class: {
                info.className = ReadString("a class name");
                const std::size_t offset = pos_;
                info.library = LibraryName(ReadInt32("a class type"), offset);
                break;
            }
            // String, Object, ObjectArray and StringArray have no extra description, so no bytes
            // are consumed for them.
            default:
                break;
        }
        return info;
    }

    // Classes and arrays share one id space. Negative ids are accepted here, but the root id and
    // references must be positive, so an object with a negative id cannot be referred to.
    void RegisterObject(std::int32_t id, NodeIndex node, std::size_t offset) {
        if (id == 0) Fail(offset, "object id 0 is not allowed");
        if (!nodesById_.emplace(id, node).second) Fail(offset, fmt::format("object id {} is used twice", id));
    }

    // A class instance record (its type byte already read). inlineValue marks a struct carried at
    // the place it is used.
    NodeIndex ReadClass(RecordType type, std::size_t offset, int depth, bool inlineValue) {
        // ReadClass and ReadValueRecord call each other for inline structs, so this bounds the
        // call stack. A top-level object has depth 0; depth 32 is still read and depth 33 fails.
        if (depth > kMaxNesting)
            Fail(offset, fmt::format("records nested deeper than {} levels", kMaxNesting));
        std::shared_ptr<const ClassInfo> classInfo;
        const std::int32_t objectId = ReadInt32("a class record");
        if (type == RecordType::ClassWithId) {
            const std::int32_t metadataId = ReadInt32("a class record");
            // Only records that spell out their members enter this table. The id must therefore
            // name such an object, not one that borrowed its class in the same way.
            const auto found = classesById_.find(metadataId);
            if (found == classesById_.end()) {
                Fail(offset,
                     fmt::format("object {} uses the class of object {}, which is not defined before it",
                                 objectId, metadataId));
            }
            classInfo = found->second;
        } else {
            auto info = std::make_shared<ClassInfo>();
            info->name = ReadString("a class name");
            const std::size_t countOffset = pos_;
            const std::int32_t count = ReadCount("member count");
            // Each member needs at least its name's length byte and its type byte.
            if (static_cast<std::size_t>(count) * 2 > Remaining()) {
                Fail(countOffset, fmt::format("{} members of class {} do not fit the {} bytes left", count,
                                              info->name, Remaining()));
            }
            info->members.resize(static_cast<std::size_t>(count));
            // The stream groups names, then type codes, then extra descriptions, hence three
            // passes. For an Int32 member a and a class member b it holds "a", "b", 0, 4, then 8
            // for a, then b's class name and library id. Merging the loops would misread any class
            // with more than one member.
            for (MemberInfo& member : info->members) member.name = ReadString("a member name");
            for (MemberInfo& member : info->members) member.type.binaryType = ReadBinaryType();
            for (MemberInfo& member : info->members) member.type = ReadAdditionalInfo(member.type.binaryType);
            // System classes have no library id after their member types, so reading one would
            // swallow the start of the first value.
            if (type == RecordType::ClassWithMembersAndTypes) {
                const std::size_t libraryOffset = pos_;
                info->library = LibraryName(ReadInt32("a class record"), libraryOffset);
            }
            classInfo = info;
            // Stored before the values are read, so a struct nested among them can already share
            // this class by id.
            if (!classesById_.emplace(objectId, classInfo).second) {
                Fail(offset, fmt::format("object id {} is used twice", objectId));
            }
        }
        // The node is added before its values are read, so its index is fixed and pending
        // references can name it. Structs nested inside it get later indexes.
        const NodeIndex index = graph_.Add(Node(ClassNode{classInfo, {}, inlineValue}));
        RegisterObject(objectId, index, offset);

        // Collected in a local vector because a nested struct adds nodes and may reallocate
        // graph_.nodes, which would leave a reference to this node dangling.
        std::vector<Value> values(classInfo->members.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const TypeInfo& memberType = classInfo->members[i].type;
            // Primitive members are stored as bare bytes without a record type in front, so they
            // must not go through ReadValueRecord.
            if (memberType.binaryType == BinaryType::Primitive) {
                values[i] = ReadPrimitive(memberType.primitive);
                continue;
            }
            const std::size_t elementOffset = pos_;
            const ReadElement element = ReadValueRecord(depth, false);
            values[i] = element.value;
            if (element.referenceId != 0) pending_.push_back({index, i, element.referenceId, elementOffset});
        }
        // Looks the node up again by index, now that no more nested records can be added for this
        // object.
        graph_.nodes[index].object.values = std::move(values);
        return index;
    }

    Value ReadPrimitive(PrimitiveType type) {
        // Dereferenced without a check: the type must be a fixed-size one, as
        // ReadPrimitiveType(true) ensures.
        const std::size_t size = *PrimitiveSize(type);
        Value value;
        value.kind = Value::Kind::Primitive;
        value.primitive = type;
        value.bits = ReadLittleEndian(size, "a primitive value");
        return value;
    }

    // A record standing for a member value or an array element: a reference, a null, a run of
    // nulls (arrays only), an inline struct or a typed primitive. Libraries may precede it.
    ReadElement ReadValueRecord(int depth, bool inArray) {
        while (true) {
            const std::size_t offset = pos_;
            if (pos_ >= bytes_.size()) Fail(offset, "the stream ends where a value was expected");
            const auto type = static_cast<RecordType>(ReadByte());
            ReadElement element;
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    // Continues the enclosing while loop: a library only fills the table, and the
                    // value itself is still to come.
                    continue;
                case RecordType::ObjectNull:
                    return element;
                case RecordType::MemberReference: {
                    const std::int32_t id = ReadInt32("a reference");
                    if (id <= 0) Fail(offset, fmt::format("reference to invalid object id {}", id));
                    element.referenceId = id;
                    return element;
                }
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A member has exactly one slot to fill, so a run makes sense only among array
                    // elements.
                    if (!inArray) Fail(offset, "a run of nulls outside an array");
                    element.nullRun =
                        type == RecordType::ObjectNullMultiple256 ? ReadByte() : ReadInt32("a run of nulls");
                    // A run of zero must fail, since zero in nullRun means "no run" to the caller.
                    if (element.nullRun <= 0) Fail(offset, fmt::format("a run of {} nulls", element.nullRun));
                    return element;
                }
                case RecordType::MemberPrimitiveTyped:
                    element.value = ReadPrimitive(ReadPrimitiveType(true));
                    return element;
                case RecordType::ClassWithId:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::SystemClassWithMembersAndTypes:
                    // The nested object becomes a node of its own and the value points to it, just
                    // as a resolved reference does.
                    element.value = Value::Of(ReadClass(type, offset, depth + 1, true));
                    return element;
                // Strings and arrays end up here too: an array is read only as a top-level record
                // and reached through a reference.
                default:
                    FailRecord(offset, type);
            }
        }
    }

    void CountElements(std::uint64_t count, std::size_t offset) {
        // Subtracting from the limit cannot wrap, because totalElements_ never exceeds it. With at
        // most 32 by 32 = 1024 elements per array, the limit of 262144 is reached after 256 arrays
        // of full size.
        if (count > kMaxArrayElements - totalElements_) {
            Fail(offset, fmt::format("an array of {} elements exceeds the limit of {} elements per stream",
                                     count, kMaxArrayElements));
        }
        totalElements_ += static_cast<std::size_t>(count);
    }

    std::vector<Value> ReadPrimitiveElements(PrimitiveType type, std::size_t count, std::size_t offset) {
        const std::size_t size = *PrimitiveSize(type);
        // The product cannot overflow, as the length limit keeps count at 1024 or below. The check
        // precedes the allocation.
        if (count * size > Remaining()) {
            Fail(offset, fmt::format("an array of {} {} values does not fit the {} bytes left", count,
                                     PrimitiveTypeName(type), Remaining()));
        }
        std::vector<Value> elements(count);
        for (Value& element : elements) element = ReadPrimitive(type);
        return elements;
    }

    void ReadBinaryArray(std::size_t offset, int depth) {
        const std::int32_t objectId = ReadInt32("an array record");
        const std::uint8_t kind = ReadByte();
        // 0: single dimension, 2: rectangular. Jagged arrays and arrays with lower bounds are not
        // used by the game's records.
        if (kind != 0 && kind != 2) Fail(offset, fmt::format("array kind {} is not supported", kind));
        const std::int32_t rank = ReadInt32("an array record");
        // A rectangular array may have rank 1 or 2, a single-dimension one only rank 1.
        if (rank < 1 || rank > 2 || (kind == 0 && rank != 1)) {
            Fail(offset, fmt::format("arrays of rank {} are not supported", rank));
        }
        ArrayNode array;
        // Starts at 1 as the neutral value for the product: 4 by 5 gives 20 elements. A zero
        // length makes it 0, and then no element is read.
        std::uint64_t count = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::int32_t length = ReadArrayLength();
            array.lengths.push_back(length);
            count *= static_cast<std::uint64_t>(length);
        }
        array.elementType = ReadAdditionalInfo(ReadBinaryType());
        CountElements(count, offset);
        // An empty node reserves the index before the elements are read, since pending references
        // need it. The finished array replaces the empty one at the end.
        const NodeIndex index = graph_.Add(Node(ArrayNode{}));
        RegisterObject(objectId, index, offset);

        if (array.elementType.binaryType == BinaryType::Primitive) {
            array.elements =
                ReadPrimitiveElements(array.elementType.primitive, static_cast<std::size_t>(count), offset);
        } else {
            array.elements.reserve(static_cast<std::size_t>(count));
            // Each pass adds at least one element or throws, so the loop ends with exactly count
            // elements.
            while (array.elements.size() < count) {
                const std::size_t elementOffset = pos_;
                const ReadElement element = ReadValueRecord(depth, true);
                if (element.nullRun != 0) {
                    const std::uint64_t left = count - array.elements.size();
                    if (static_cast<std::uint64_t>(element.nullRun) > left) {
                        Fail(elementOffset,
                             fmt::format("a run of {} nulls overruns the array ({} elements left)",
                                         element.nullRun, left));
                    }
                    // New elements are default values, which are null. With 2 of 5 elements read,
                    // a run of 3 completes the array and a run of 4 fails above.
                    array.elements.resize(array.elements.size() + static_cast<std::size_t>(element.nullRun));
                    continue;
                }
                if (element.referenceId != 0) {
                    // The current size is the index that the push_back below is about to fill.
                    pending_.push_back({index, array.elements.size(), element.referenceId, elementOffset});
                }
                array.elements.push_back(element.value);
            }
        }
        graph_.nodes[index].array = std::move(array);
    }

    void ReadArraySinglePrimitive(std::size_t offset) {
        const std::int32_t objectId = ReadInt32("an array record");
        const std::int32_t length = ReadArrayLength();
        ArrayNode array;
        array.lengths = {length};
        array.elementType = TypeInfo::Primitive(ReadPrimitiveType(true));
        CountElements(static_cast<std::uint64_t>(length), offset);
        array.elements =
            ReadPrimitiveElements(array.elementType.primitive, static_cast<std::size_t>(length), offset);
        // The node can be added complete, unlike in ReadBinaryArray, because plain primitives hold
        // no references or nested records.
        RegisterObject(objectId, graph_.Add(Node(std::move(array))), offset);
    }

    void ResolveReferences() {
        for (const PendingReference& reference : pending_) {
            const auto found = nodesById_.find(reference.id);
            if (found == nodesById_.end()) {
                Fail(reference.offset,
                     fmt::format("reference to object {}, which is not in the stream", reference.id));
            }
            // Holding a reference is fine here, since no node is added any more.
            Node& node = graph_.nodes[reference.node];
            if (ClassNode* object = node.AsClass()) {
                object->values[reference.index] = Value::Of(found->second);
            } else {
                node.array.elements[reference.index] = Value::Of(found->second);
            }
        }
    }

    // Depth-first walk from the root without recursion: a node met again while it is still on the
    // walk's path closes a cycle.
    void CheckForCycles() const {
        // Done is kept apart from OnPath so that sharing is allowed: two members may refer to the
        // same object. Only a link back to a node still on the path, as in A to B to A, is a
        // cycle.
        enum class Mark : std::uint8_t { Unvisited, OnPath, Done };
        std::vector<Mark> marks(graph_.nodes.size(), Mark::Unvisited);
        struct Frame {
            NodeIndex node;
            // The next value to look at, so the walk resumes after a child is finished.
            std::size_t next;
        };
        std::vector<Frame> path{{graph_.root, 0}};
        marks[graph_.root] = Mark::OnPath;
        while (!path.empty()) {
            Frame& frame = path.back();
            const Node& node = graph_.nodes[frame.node];
            const std::vector<Value>& values =
                node.AsClass() != nullptr ? node.AsClass()->values : node.AsArray()->elements;
            if (frame.next == values.size()) {
                marks[frame.node] = Mark::Done;
                path.pop_back();
                continue;
            }
            // Advanced before a child is pushed, because push_back may reallocate path and
            // invalidate frame.
            const Value& value = values[frame.next++];
            if (value.kind != Value::Kind::Node) continue;
            if (marks[value.node] == Mark::OnPath)
                Fail(0, "the objects of the stream refer to each other in a cycle");
            if (marks[value.node] == Mark::Unvisited) {
                marks[value.node] = Mark::OnPath;
                path.push_back({value.node, 0});
            }
        }
    }

    std::span<const std::uint8_t> bytes_;
    // Offset of the next unread byte; it advances only after a bounds check.
    std::size_t pos_ = 0;
    Graph graph_;
    // Maps the ids written in the stream to positions in graph_.nodes.
    std::map<std::int32_t, NodeIndex> nodesById_;
    std::map<std::int32_t, std::shared_ptr<const ClassInfo>> classesById_;
    std::map<std::int32_t, std::string> libraries_;
    // Filled while reading, because a reference may name an object that comes later in the stream.
    std::vector<PendingReference> pending_;
    std::size_t totalElements_ = 0;
};

}  // namespace

// Each call uses a fresh reader, so calls share no state. Only StreamError becomes a Failure;
// another exception, such as a failed allocation, passes through to the caller.
Result<Graph> ReadNrbf(std::span<const std::uint8_t> bytes) {
    try {
        StreamReader reader(bytes);
        return reader.ReadAll();
    } catch (const StreamError& error) {
        return Failure{error.message};
    }
}

}  // namespace blockhat::nrbf
