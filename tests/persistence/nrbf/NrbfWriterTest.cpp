// The stream writer: the reference files' exact bytes, and graphs that read back as they were written.
#include "persistence/nrbf/NrbfWriter.h"

#include <gtest/gtest.h>

#include "PersistenceTestSupport.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/nrbf/NrbfReader.h"

namespace blockhat::nrbf {
namespace {

using testing_persistence::Fixture;

// Our writer produces the reference files byte for byte: same record kinds, same object ids in
// the same breadth-first order, one ObjectNull per empty cell, the same library record.
TEST(NrbfWriter, WritesTheReferenceFilesByteForByte) {
    {
        const auto reference = Fixture("gamedata_new.gd");
        EXPECT_EQ(GameDataToNrbf(GameData()), reference);
    }
    for (const char* name : {"progress_empty.gd", "progress_classic.gd"}) {
        const auto reference = Fixture(name);
        Result<ProgressData> data = ProgressDataFromNrbf(reference);
        ASSERT_TRUE(data.ok()) << data.error();
        EXPECT_EQ(ProgressDataToNrbf(data.value()), reference) << name;
    }
}

TEST(NrbfWriter, StructsAreWrittenInlineAndSharedObjectsOnce) {
    auto info = std::make_shared<const ClassInfo>(
        "Pair", "Lib",
        std::vector<MemberInfo>{{"a", TypeInfo::Class("Box", "Lib")}, {"b", TypeInfo::Class("Box", "Lib")}});
    auto box = std::make_shared<const ClassInfo>(
        "Box", "Lib", std::vector<MemberInfo>{{"v", TypeInfo::Primitive(PrimitiveType::Int32)}});
    auto point = std::make_shared<const ClassInfo>(
        "Point", "Lib", std::vector<MemberInfo>{{"x", TypeInfo::Primitive(PrimitiveType::Int32)}});
    Graph g;
    const NodeIndex shared = g.Add(Node(ClassNode{box, {Value::Int32(42)}, false}));
    const NodeIndex p1 = g.Add(Node(ClassNode{point, {Value::Int32(1)}, true}));
    const NodeIndex p2 = g.Add(Node(ClassNode{point, {Value::Int32(2)}, true}));
    const NodeIndex points =
        g.Add(Node(ArrayNode{{2}, TypeInfo::Class("Point", "Lib"), {Value::Of(p1), Value::Of(p2)}}));
    auto holder = std::make_shared<const ClassInfo>(
        "Holder", "Lib",
        std::vector<MemberInfo>{{"pair", TypeInfo::Class("Pair", "Lib")},
                                {"points", TypeInfo::Class("Point[]", "Lib")}});
    const NodeIndex pair = g.Add(Node(ClassNode{info, {Value::Of(shared), Value::Of(shared)}, false}));
    g.root = g.Add(Node(ClassNode{holder, {Value::Of(pair), Value::Of(points)}, false}));

    const std::vector<std::uint8_t> bytes = WriteNrbf(g);
    Result<Graph> read = ReadNrbf(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    const Graph& r = read.value();
    const ClassNode* root = r.nodes[r.root].AsClass();
    const ClassNode* readPair = r.nodes[root->values[0].node].AsClass();
    // Both members refer to one object, written once.
    EXPECT_EQ(readPair->values[0].node, readPair->values[1].node);
    const ArrayNode* readPoints = r.nodes[root->values[1].node].AsArray();
    ASSERT_EQ(readPoints->elements.size(), 2u);
    EXPECT_TRUE(r.nodes[readPoints->elements[0].node].AsClass()->valueType);
    EXPECT_EQ(r.nodes[readPoints->elements[1].node].AsClass()->values[0].AsInt32(), 2);
    // The second Point shares the first one's metadata (a ClassWithId record).
    EXPECT_EQ(r.nodes[readPoints->elements[0].node].AsClass()->classInfo,
              r.nodes[readPoints->elements[1].node].AsClass()->classInfo);
}

}  // namespace
}  // namespace blockhat::nrbf
