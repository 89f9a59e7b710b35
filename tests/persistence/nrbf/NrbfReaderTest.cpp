// The stream reader: what it accepts from real files and hand-made streams, and every way it refuses bad
// input.
#include "persistence/nrbf/NrbfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PersistenceTestSupport.h"

namespace blockhat::nrbf {
namespace {

using testing_persistence::Fixture;

const char* const kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Builds streams byte by byte.
class Bytes {
  public:
    // The appending methods return the object itself, so a stream reads as one chain in the order
    // of its bytes.
    Bytes& U8(int b) {
        data.push_back(static_cast<std::uint8_t>(b));
        return *this;
    }
    // Writes four bytes, lowest first: 10 becomes 0A 00 00 00 and -1 becomes FF FF FF FF. The wide
    // parameter takes sizes as well as negative numbers, and the cast keeps the low 32 bits.
    Bytes& I32(std::int64_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    Bytes& Str(const std::string& s) {
        // A single byte is enough only below 128, because the top bit of a length byte says that
        // another length byte follows.
        U8(static_cast<int>(s.size()));  // names here are shorter than 128 bytes
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // The last two numbers are the major and minor format version, here 1.0. The root id names the
    // object that the graph starts from and defaults to 1, the id most streams here give their
    // first object.
    Bytes& Header(int rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    Bytes& Library(int id = 2) { return U8(12).I32(id).Str(kLibrary); }
    // A class record with Int32 members only.
    Bytes& IntClass(int id, const std::string& name, const std::vector<std::string>& members,
                    int library = 2) {
        U8(5).I32(id).Str(name).I32(static_cast<std::int64_t>(members.size()));
        for (const auto& m : members) Str(m);
        // The member types form one block and the primitive codes a second, so the two loops
        // cannot be merged: three members give 0 0 0 8 8 8. The caller appends one I32 per member
        // afterwards as the values.
        for (std::size_t i = 0; i < members.size(); ++i) U8(0);
        for (std::size_t i = 0; i < members.size(); ++i) U8(8);
        return I32(library);
    }
    // A class record with one member of a class type.
    Bytes& RefClass(int id, const std::string& name, const std::string& member,
                    const std::string& memberClass) {
        // The member type 4 is followed by the class name and library of the member, and the last
        // number is the library of the class itself. Both are 2, the default of Library(). The
        // caller appends the member's value, usually a Ref.
        return U8(5).I32(id).Str(name).I32(1).Str(member).U8(4).Str(memberClass).I32(2).I32(2);
    }
    // The id may belong to an object that comes later in the stream, and several streams below
    // rely on that.
    Bytes& Ref(int id) { return U8(9).I32(id); }
    Bytes& End() { return U8(11); }

    std::vector<std::uint8_t> data;
};

TEST(NrbfReader, ReadsTheSettingsFixture) {
    const auto bytes = Fixture("gamedata_new.gd");
    Result<Graph> graph = ReadNrbf(bytes);
    ASSERT_TRUE(graph.ok()) << graph.error();
    // The root is an index into nodes and not an object id from the stream. References held in
    // values work the same way.
    const ClassNode* root = graph.value().nodes[graph.value().root].AsClass();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->classInfo->name, "GameData");
    EXPECT_EQ(root->classInfo->library, kLibrary);
    ASSERT_EQ(root->classInfo->members.size(), 19u);
    EXPECT_EQ(root->classInfo->members[13].name, "numMagicHat");
    // The value at an index belongs to the member at the same index, so the name and the number
    // are checked together at 13.
    EXPECT_EQ(root->values[13].AsInt32(), 3);
    EXPECT_TRUE(root->values[2].AsBool());
}

TEST(NrbfReader, ResolvesReferencesOfTheProgressFixture) {
    const auto bytes = Fixture("progress_classic.gd");
    Result<Graph> graph = ReadNrbf(bytes);
    ASSERT_TRUE(graph.ok()) << graph.error();
    const Graph& g = graph.value();
    const ClassNode* root = g.nodes[g.root].AsClass();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->values.size(), 10u);
    // The kind is checked before the node index is used, since an index means nothing for a null
    // or a primitive value.
    ASSERT_EQ(root->values[0].kind, Value::Kind::Node);
    EXPECT_TRUE(root->values[1].IsNull());
    const ClassNode* game = g.nodes[root->values[0].node].AsClass();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->classInfo->name, "GameProgress1010");
    const ArrayNode* matrix = g.nodes[game->values[0].node].AsArray();
    ASSERT_NE(matrix, nullptr);
    // Both lengths are kept, while the elements lie in one flat list, so 7 and 8 below are
    // neighbouring cells of the 10 by 10 board.
    EXPECT_EQ(matrix->lengths, (std::vector<std::int32_t>{10, 10}));
    // Later tiles share the first tile's metadata.
    const ClassNode* firstTile = g.nodes[matrix->elements[7].node].AsClass();
    const ClassNode* secondTile = g.nodes[matrix->elements[8].node].AsClass();
    // This compares pointers: the tiles hold the very same description and not equal copies. Code
    // that edits the description of one object must therefore copy it first.
    EXPECT_EQ(firstTile->classInfo, secondTile->classInfo);
}

TEST(NrbfReader, AcceptsBothRunsOfNulls) {
    Bytes s;
    // Object 3 is the array that follows, and it in turn refers to tile 4 after it, so both
    // references point forward.
    s.Header().Library().RefClass(1, "Holder", "cells", "TileData[,]").Ref(3);
    s.U8(7).I32(3).U8(2).I32(2).I32(2).I32(3).U8(4).Str("TileData").I32(2);  // 2 by 3 array of TileData
    // Record 13 has a one-byte count and record 14 a four-byte count. Together 2 + 1 + 3 fill the
    // 6 elements of the 2 by 3 array exactly, which puts the tile at index 2.
    s.U8(13).U8(2).Ref(4).U8(14).I32(3);                                     // 2 nulls, a tile, 3 nulls
    s.IntClass(4, "TileData", {"shapeColorName", "bombCount", "dotCount"}).I32(5).I32(0).I32(1);
    s.End();
    Result<Graph> graph = ReadNrbf(s.data);
    ASSERT_TRUE(graph.ok()) << graph.error();
    const Graph& g = graph.value();
    const ArrayNode* cells = g.nodes[g.nodes[g.root].AsClass()->values[0].node].AsArray();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->elements.size(), 6u);
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u}) EXPECT_TRUE(cells->elements[i].IsNull()) << i;
    EXPECT_EQ(g.nodes[cells->elements[2].node].AsClass()->values[0].AsInt32(), 5);
}

TEST(NrbfReader, AcceptsSystemClassesAndLibrariesBetweenValues) {
    Bytes s;
    // Record 4 describes a system class and has no library id, so the stream needs no Library()
    // and the class ends up with an empty library name.
    s.Header().U8(4).I32(1).Str("System.Drawing.Point").I32(1).Str("x").U8(0).U8(8).I32(-7).End();
    Result<Graph> graph = ReadNrbf(s.data);
    ASSERT_TRUE(graph.ok()) << graph.error();
    const ClassNode* root = graph.value().nodes[graph.value().root].AsClass();
    EXPECT_EQ(root->classInfo->name, "System.Drawing.Point");
    EXPECT_EQ(root->classInfo->library, "");
    EXPECT_EQ(root->values[0].AsInt32(), -7);

    // A library record may come just before the value that first needs it.
    Bytes t;
    // Library 5 is defined between the description of Holder and its value. The member type names
    // library 2 while Inner itself names 5, and the stream is still accepted.
    t.Header().Library().RefClass(1, "Holder", "inner", "Inner").Library(5).Ref(3);
    t.IntClass(3, "Inner", {"v"}, 5).I32(9).End();
    ASSERT_TRUE(ReadNrbf(t.data).ok()) << ReadNrbf(t.data).error();
}

// The end record is the last thing in a stream, so no shorter prefix can be complete. The loop
// runs from 0 bytes to one less than the full size.
TEST(NrbfReader, TruncationAtEveryOffsetIsRefused) {
    for (const char* name : {"gamedata_new.gd", "progress_empty.gd", "progress_classic.gd"}) {
        const auto bytes = Fixture(name);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            // The span ends at the cut although the buffer goes on, so the reader has to respect
            // the given length.
            const std::span<const std::uint8_t> prefix(bytes.data(), length);
            EXPECT_FALSE(ReadNrbf(prefix).ok()) << name << " cut to " << length << " bytes";
        }
    }
}

TEST(NrbfReader, TrailingBytesAreRefused) {
    auto bytes = Fixture("progress_empty.gd");
    // The reader must use up its whole input. Stopping quietly at the end record would accept this
    // stream.
    bytes.push_back(0);
    Result<Graph> graph = ReadNrbf(bytes);
    ASSERT_FALSE(graph.ok());
    EXPECT_NE(graph.error().find("1 bytes follow the end record"), std::string::npos) << graph.error();
}

TEST(NrbfReader, EveryFlippedByteIsReadOrRefusedWithoutHarm) {
    const auto original = Fixture("progress_classic.gd");
    int refused = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        // The masks flip the lowest bit, the highest bit and all eight, which gives near values,
        // changed signs or length markers, and quite different bytes.
        for (const std::uint8_t mask : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
            // Each flip starts from a fresh copy, so a stream differs from the original in exactly
            // one byte.
            auto bytes = original;
            bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ mask);
            if (!ReadNrbf(bytes).ok()) ++refused;
        }
    }
    // Flips inside primitive values still make a valid stream; structural flips must be refused.
    EXPECT_GT(refused, 1000);
}

struct BadStream {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;  // part of the expected failure
};

std::vector<BadStream> BadStreams() {
    std::vector<BadStream> cases;
    // The builder is taken by value because a chain returns a reference to a temporary that is
    // gone after the statement.
    auto add = [&](const char* name, Bytes b, const char* message) {
        cases.push_back({name, b.data, message});
    };
    const std::vector<std::string> tile{"shapeColorName", "bombCount", "dotCount"};

    add("empty stream", Bytes(), "the stream is empty");
    add("no header", Bytes().U8(12).I32(2).Str("x"), "does not start with a header");
    add("wrong version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "unsupported format version 2.0");
    // The type is written here as 0x20 but reported in decimal, hence 32.
    add("unknown record type", Bytes().Header().U8(0x20), "unexpected record type 32");
    // Types 6 and 21 exist in the format, but the reader does not support them and refuses them by
    // number like an unknown type.
    add("string record", Bytes().Header().U8(6).I32(1).Str("hello").End(), "unexpected record type 6");
    add("method call record", Bytes().Header().U8(21), "unexpected record type 21");
    add("no end record", Bytes().Header().Library(), "ends before its end record");
    add("missing root", Bytes().Header(7).Library().IntClass(1, "A", {"v"}).I32(1).End(),
        "the root object 7 is not in the stream");
    // Forward references are allowed, so an unknown id can be judged only once the rest of the
    // stream has been read. Id 0 in the next case is wrong whatever follows.
    add("missing reference", Bytes().Header().Library().RefClass(1, "A", "b", "B").Ref(99).End(),
        "reference to object 99, which is not in the stream");
    add("reference to id 0", Bytes().Header().Library().RefClass(1, "A", "b", "B").Ref(0).End(),
        "reference to invalid object id 0");
    // Shared objects are copied at each place they are used, so an object that reaches itself
    // would be copied without end. Cycles are therefore refused while reading.
    add("cycle", Bytes().Header().Library().RefClass(1, "A", "self", "A").Ref(1).End(), "cycle");
    {
        Bytes b;
        // Object 1 refers to 3 and 3 back to 1, so a check that only compares an object with its
        // own members would miss it.
        b.Header().Library().RefClass(1, "A", "b", "B").Ref(3);
        b.U8(5).I32(3).Str("B").I32(1).Str("a").U8(4).Str("A").I32(2).I32(2).Ref(1).End();
        add("two-object cycle", b, "cycle");
    }
    add("duplicate object id",
        Bytes().Header().Library().IntClass(1, "A", {"v"}).I32(1).IntClass(1, "B", {"v"}).I32(2).End(),
        "object id 1 is used twice");
    add("undefined library", Bytes().Header().IntClass(1, "A", {"v"}, 9).I32(1).End(),
        "library 9 is not defined");
    add("library defined twice", Bytes().Header().Library().Library().End(), "library id 2 is defined twice");
    // Record 1 has an id of its own and borrows the description of an earlier object. Here it asks
    // for object 5, which was never read.
    add("metadata not defined", Bytes().Header().U8(1).I32(1).I32(5).End(), "not defined before it");
    // The count claims 2147483647 members and no bytes follow, so it has to be held against the
    // bytes left and not trusted as a size.
    add("member count beyond the bytes", Bytes().Header().Library().U8(5).I32(1).Str("A").I32(0x7FFFFFFF),
        "members of class A do not fit");
    add("negative member count", Bytes().Header().Library().U8(5).I32(1).Str("A").I32(-1),
        "negative member count");
    // Each length byte gives seven bits, lowest first, so FF FF 7F means 2097151 characters, while
    // one follows.
    add("string longer than the stream", Bytes().Header().U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0x7F).U8('a'),
        "does not fit the");
    // All five length bytes have the top bit set and so ask for a sixth. Without a bound, the
    // shift for the next seven bits would pass the width of an Int32.
    add("string length over five bytes",
        Bytes().Header().U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(1),
        "more than five bytes");
    add("unknown member type", Bytes().Header().Library().U8(5).I32(1).Str("A").I32(1).Str("v").U8(9),
        "unknown member type 9");
    add("unknown primitive type",
        Bytes().Header().Library().U8(5).I32(1).Str("A").I32(1).Str("v").U8(0).U8(4),
        "unknown primitive type 4");
    // Code 18 is recognised, as the name in the message shows, but not supported; code 4 above is
    // not known at all.
    add("unsupported primitive",
        Bytes().Header().Library().U8(5).I32(1).Str("A").I32(1).Str("v").U8(0).U8(18),
        "primitive type String is not supported");
    // 65536 times 65536 is 2 to the power 32, which wraps to 0 in 32 bits. Checking each length
    // first refuses the array before the product matters.
    add("absurd primitive array",
        Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(0).U8(8),
        "array length 65536 is more than");
    // Zero elements in all, so only a bound on each length refuses it (a dump would print 200 million rows).
    add("matrix of 200000000 by 0",
        Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(200000000).I32(0).U8(0).U8(8).End(),
        "array length 200000000 is more than");
    // The same shape turned round: the zero comes first here, so a reader that stopped checking at
    // an empty dimension would let the second length through.
    add("matrix of 0 by 200000000",
        Bytes()
            .Header()
            .Library()
            .U8(7)
            .I32(1)
            .U8(2)
            .I32(2)
            .I32(0)
            .I32(200000000)
            .U8(4)
            .Str("TileData")
            .I32(2)
            .End(),
        "array length 200000000 is more than");
    // Record 15 gives its one length directly, without a kind or rank, so it needs the bound on
    // its own path. One above kMaxArrayLength is the smallest length refused.
    add("single primitive array longer than a board side",
        Bytes().Header().U8(15).I32(1).I32(kMaxArrayLength + 1).U8(8).End(), "is more than");
    // Twenty Int32 values need 80 bytes and only 4 follow. The length itself is small, so this
    // case gets past the length limit and reaches the check of the remaining bytes.
    add("primitive array beyond the bytes",
        Bytes().Header().U8(7).I32(1).U8(0).I32(1).I32(20).U8(0).U8(8).I32(1), "does not fit the");
    add("array of absurd length", Bytes().Header().U8(7).I32(1).U8(0).I32(1).I32(0x7FFFFFFF).U8(2),
        "array length 2147483647 is more than");
    add("negative array length", Bytes().Header().U8(7).I32(1).U8(0).I32(1).I32(-5).U8(2),
        "negative array length -5");
    add("jagged array", Bytes().Header().U8(7).I32(1).U8(1).I32(1).I32(1).U8(2),
        "array kind 1 is not supported");
    // All three lengths are 1, so nothing but the rank can be the reason for the refusal.
    add("rank 3 array", Bytes().Header().U8(7).I32(1).U8(2).I32(3).I32(1).I32(1).I32(1).U8(2),
        "arrays of rank 3 are not supported");
    // The run is compared with the elements left. Adding it to a 32-bit position first could
    // overflow and make the sum look small.
    add("null run overrunning its array",
        Bytes().Header().U8(7).I32(1).U8(0).I32(1).I32(10).U8(2).U8(14).I32(0x7FFFFFFF).End(),
        "a run of 2147483647 nulls overruns the array (10 elements left)");
    add("empty null run", Bytes().Header().U8(7).I32(1).U8(0).I32(1).I32(3).U8(2).U8(13).U8(0).End(),
        "a run of 0 nulls");
    // A run can stand only for array elements. A class member that is null uses the single null
    // record 10, as the nested structs below do.
    add("null run outside an array", Bytes().Header().Library().RefClass(1, "A", "b", "B").U8(13).U8(1).End(),
        "a run of nulls outside an array");
    {
        // A struct holding a struct holding ... forty levels deep.
        Bytes b;
        // Record 1 reuses the description of object 1, so each round opens another S inside the
        // member of the one before. Forty rounds go past the limit of 32, which bounds how deep
        // reading can recurse.
        b.Header().Library().RefClass(1, "S", "s", "S");
        for (int i = 0; i < 40; ++i) b.U8(1).I32(100 + i).I32(1);
        b.U8(10).End();
        add("structs nested too deep", b, "nested deeper than 32 levels");
    }
    return cases;
}

TEST(NrbfReader, RefusesDamagedAndUnexpectedStreams) {
    for (const BadStream& c : BadStreams()) {
        Result<Graph> graph = ReadNrbf(c.bytes);
        ASSERT_FALSE(graph.ok()) << c.name;
        EXPECT_NE(graph.error().find(c.message), std::string::npos)
            << c.name << ": got \"" << graph.error() << "\", expected it to contain \"" << c.message << "\"";
        // A failure must also say where in the stream it happened, whichever check raised it.
        EXPECT_NE(graph.error().find("(at byte "), std::string::npos) << c.name << ": " << graph.error();
    }
}

TEST(NrbfReader, NullRunsCountTowardsTheElementLimit) {
    // Many arrays of the largest allowed size, whose elements together pass the per-stream limit.
    Bytes b;
    b.Header();
    // Each array takes 24 bytes whatever its size, because one run of nulls fills it. Neither the
    // bytes left nor the limit on a single length can stop this stream, only a running total.
    const int side = static_cast<int>(kMaxArrayLength);
    // The division rounds down, so the extra array takes the total past the limit: if five full
    // arrays fitted exactly, six would be written.
    const int arrays = static_cast<int>(kMaxArrayElements) / (side * side) + 1;
    for (int i = 0; i < arrays; ++i)
        b.U8(7).I32(1 + i).U8(2).I32(2).I32(side).I32(side).U8(2).U8(14).I32(side * side);
    b.End();
    Result<Graph> graph = ReadNrbf(b.data);
    ASSERT_FALSE(graph.ok());
    EXPECT_NE(graph.error().find("exceeds the limit"), std::string::npos) << graph.error();
}

}  // namespace
}  // namespace blockhat::nrbf
