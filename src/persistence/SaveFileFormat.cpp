// The saved files' binary form: the settings record and the saved games as binary-serialised object graphs.
#include "persistence/SaveFileFormat.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "persistence/nrbf/NrbfReader.h"
#include "persistence/nrbf/NrbfWriter.h"

namespace blockhat {
namespace {

using nrbf::ArrayNode;
using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::ClassNode;
using nrbf::Graph;
using nrbf::MemberInfo;
using nrbf::NodeIndex;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// The saved classes as the stream describes them.

TypeInfo GameClass(std::string name) {
    // A class of the game's own library. The library name is part of what ExpectClass compares, so
    // a class with the right name from another library is refused.
    return TypeInfo::Class(std::move(name), std::string(kSaveLibraryName));
}
TypeInfo Int32Type() {
    return TypeInfo::Primitive(PrimitiveType::Int32);
}
TypeInfo BoolType() {
    return TypeInfo::Primitive(PrimitiveType::Boolean);
}

std::shared_ptr<const ClassInfo> MakeClass(std::string name, std::vector<MemberInfo> members) {
    return std::make_shared<const ClassInfo>(std::move(name), std::string(kSaveLibraryName),
                                             std::move(members));
}

// The order of the members is the contract: GameDataToNrbf lists its values in it and
// DecodeGameData reads them back by position, so bestScored, fifth here, is v[4] there. A member
// added, moved or retyped must change in all three places, and files with the former layout are
// then refused by ExpectClass. The static is built once, so its address also serves the decoder as
// a key for finished checks.
const std::shared_ptr<const ClassInfo>& GameDataClass() {
    static const auto info = MakeClass("GameData", {{"isHex", BoolType()},
                                                    {"isRated", BoolType()},
                                                    {"isAdmobEnable", BoolType()},
                                                    {"isAdmobEnableTemp", BoolType()},
                                                    {"bestScored", Int32Type()},
                                                    {"bestScoredBomb", Int32Type()},
                                                    {"bestScoredHard", Int32Type()},
                                                    {"bestScoredRotate", Int32Type()},
                                                    {"bestScoredDoubleCross", Int32Type()},
                                                    {"bestScoredHex", Int32Type()},
                                                    {"bestScoredBombHex", Int32Type()},
                                                    {"bestScoredRotateHex", Int32Type()},
                                                    {"bestScoredHardHex", Int32Type()},
                                                    {"numMagicHat", Int32Type()},
                                                    {"isDayMode", BoolType()},
                                                    {"currentSkinIndex", Int32Type()},
                                                    {"isSoundOff", BoolType()},
                                                    {"isMusicOff", BoolType()},
                                                    {"isVibrationOff", BoolType()}});
    return info;
}

// progressTimed comes last, after the hex slots, so the square games sit at positions 0 to 4 and
// 9. ProgressDataToNrbf and DecodeProgressData count on the same places.
const std::shared_ptr<const ClassInfo>& ProgressDataClass() {
    static const auto info =
        MakeClass("ProgressData", {{"progressClassic", GameClass("GameProgress1010")},
                                   {"progressBomb", GameClass("GameProgress1010")},
                                   {"progressHard", GameClass("GameProgress1010")},
                                   {"progressRotate", GameClass("GameProgress1010")},
                                   {"progressDoubleCross", GameClass("GameProgress1010")},
                                   {"progressClassicHex", GameClass("GameProgressHex")},
                                   {"progressBombHex", GameClass("GameProgressHex")},
                                   {"progressHardHex", GameClass("GameProgressHex")},
                                   {"progressRotateHex", GameClass("GameProgressHex")},
                                   {"progressTimed", GameClass("GameProgress1010")}});
    return info;
}

// Both board kinds share this layout and differ only in the class name and the type of blockList.
// That is what lets GraphBuilder::Game and CopyScalars serve the two with one template each.
std::shared_ptr<const ClassInfo> MakeGameProgressClass(std::string name, std::string blockListType) {
    return MakeClass(std::move(name), {{"matrix", GameClass("TileData[,]")},
                                       {"blockList", GameClass(std::move(blockListType))},
                                       {"pointsScored", Int32Type()},
                                       {"bombGenerateCount", Int32Type()},
                                       {"didUseHat", BoolType()},
                                       {"didWatchAd", BoolType()},
                                       {"didFreeContinue", BoolType()},
                                       {"checkPointStart", Int32Type()},
                                       {"checkPointToComplete", Int32Type()}});
}

const std::shared_ptr<const ClassInfo>& GameProgress1010Class() {
    static const auto info = MakeGameProgressClass("GameProgress1010", "BlockData[]");
    return info;
}

const std::shared_ptr<const ClassInfo>& GameProgressHexClass() {
    static const auto info = MakeGameProgressClass("GameProgressHex", "BlockDataHex[]");
    return info;
}

const std::shared_ptr<const ClassInfo>& TileDataClass() {
    static const auto info = MakeClass(
        "TileData", {{"shapeColorName", Int32Type()}, {"bombCount", Int32Type()}, {"dotCount", Int32Type()}});
    return info;
}

// The matrix is described as a system array because its elements are plain integers, while arrays
// of the game's own classes carry the game's library name.
const std::shared_ptr<const ClassInfo>& BlockDataClass() {
    static const auto info = MakeClass(
        "BlockData", {{"matrix", TypeInfo::SystemClass("System.Int32[,]")}, {"blockColor", Int32Type()}});
    return info;
}

const std::shared_ptr<const ClassInfo>& BlockDataHexClass() {
    static const auto info = MakeClass(
        "BlockDataHex", {{"points", GameClass("Hex[]")}, {"N", Int32Type()}, {"blockColor", Int32Type()}});
    return info;
}

const std::shared_ptr<const ClassInfo>& HexClass() {
    static const auto info = MakeClass("Hex", {{"q", Int32Type()}, {"r", Int32Type()}, {"s", Int32Type()}});
    return info;
}

// Records to graph.

class GraphBuilder {
  public:
    // Children are added before their parent, because a parent's values need the children's
    // indexes. The caller sets the root once the outermost object has been added.
    Graph graph;

    // The values must match the class's members in number and order; nothing here checks that. The
    // index returned is what a parent stores through Value::Of to refer to this object.
    NodeIndex Object(const std::shared_ptr<const ClassInfo>& info, std::vector<Value> values,
                     bool valueType = false) {
        ClassNode object;
        object.classInfo = info;
        object.values = std::move(values);
        object.valueType = valueType;
        return graph.Add(nrbf::Node(std::move(object)));
    }

    // One length per dimension, with the elements in one flat list whose size must be the product
    // of the lengths: lengths 10 and 10 go with 100 elements.
    NodeIndex Array(std::vector<std::int32_t> lengths, TypeInfo elementType, std::vector<Value> elements) {
        ArrayNode array;
        array.lengths = std::move(lengths);
        array.elementType = std::move(elementType);
        array.elements = std::move(elements);
        return graph.Add(nrbf::Node(std::move(array)));
    }

    // A missing matrix is stored as null, not as an array without elements, so reading it back
    // gives a missing matrix again.
    Value Tiles(const std::optional<TileMatrix>& matrix) {
        if (!matrix) return Value::Null();
        std::vector<Value> elements;
        elements.reserve(matrix->Elements().size());
        for (const std::optional<TileData>& tile : matrix->Elements()) {
            if (!tile) {
                // An empty cell still takes its place in the flat list. Leaving it out would shift
                // the tiles after it to other cells.
                elements.push_back(Value::Null());
                continue;
            }
            elements.push_back(Value::Of(
                Object(TileDataClass(), {Value::Int32(tile->shapeColorName), Value::Int32(tile->bombCount),
                                         Value::Int32(tile->dotCount)})));
        }
        // The array names its element type, TileData, while the field that points to it is
        // declared as TileData[,]. The decoder checks the two separately, the field in ExpectClass
        // and the array in ExpectArray.
        return Value::Of(
            Array({matrix->GetLength(0), matrix->GetLength(1)}, GameClass("TileData"), std::move(elements)));
    }

    // The block's matrix becomes a node of its own, added first, and the block refers to it. A
    // block without a matrix keeps a null there, and its colour is written all the same.
    Value Block(const BlockData& block) {
        Value matrix = Value::Null();
        if (block.matrix) {
            std::vector<Value> cells;
            for (std::int32_t cell : block.matrix->Elements()) cells.push_back(Value::Int32(cell));
            matrix = Value::Of(Array({block.matrix->GetLength(0), block.matrix->GetLength(1)}, Int32Type(),
                                     std::move(cells)));
        }
        return Value::Of(Object(BlockDataClass(), {matrix, Value::Int32(block.blockColor)}));
    }

    Value Block(const BlockDataHex& block) {
        Value points = Value::Null();
        if (block.points) {
            std::vector<Value> cells;
            for (const Hex& hex : *block.points) {
                // The last argument marks a Hex as a value type, unlike the tiles and blocks. A
                // point can therefore not be null, and BlockHex refuses one that is.
                cells.push_back(Value::Of(Object(
                    HexClass(), {Value::Int32(hex.q), Value::Int32(hex.r), Value::Int32(hex.s)}, true)));
            }
            points = Value::Of(
                Array({static_cast<std::int32_t>(block.points->size())}, GameClass("Hex"), std::move(cells)));
        }
        return Value::Of(
            Object(BlockDataHexClass(), {points, Value::Int32(block.N), Value::Int32(block.blockColor)}));
    }

    // The entries keep their places, so a tray of piece, nothing, piece is written as three
    // elements with a null in the middle. A missing list is null, which differs from a list of
    // length 0.
    template <class Block>
    Value Blocks(const std::optional<std::vector<std::optional<Block>>>& blocks,
                 const std::string& className) {
        if (!blocks) return Value::Null();
        std::vector<Value> elements;
        // The template parameter Block hides the member functions of that name, so the call needs
        // this->. The piece's type then picks the square or the hex overload.
        for (const std::optional<Block>& block : *blocks)
            elements.push_back(block ? this->Block(*block) : Value::Null());
        return Value::Of(
            Array({static_cast<std::int32_t>(blocks->size())}, GameClass(className), std::move(elements)));
    }

    // An empty slot becomes null. Each call adds new nodes, so a record held by two slots is
    // written twice and comes back as two separate games.
    template <class Progress>
    Value Game(const std::shared_ptr<Progress>& progress, const std::shared_ptr<const ClassInfo>& info,
               const std::string& blockClass) {
        if (!progress) return Value::Null();
        const Progress& p = *progress;
        // Braced lists are evaluated from left to right, so the tiles' nodes come before the
        // blocks' and the game's own node follows both. The nine values stand in the order of
        // MakeGameProgressClass.
        return Value::Of(
            Object(info, {Tiles(p.matrix), Blocks(p.blockList, blockClass), Value::Int32(p.pointsScored),
                          Value::Int32(p.bombGenerateCount), Value::Bool(p.didUseHat),
                          Value::Bool(p.didWatchAd), Value::Bool(p.didFreeContinue),
                          Value::Int32(p.checkPointStart), Value::Int32(p.checkPointToComplete)}));
    }
};

// Graph to records.

struct DecodeError {
    // Thrown by GraphDecoder::Fail and turned into a Failure by Decode, so it does not leave this
    // file. It is not derived from std::exception, so a handler for that type would miss it.
    std::string message;
};

// Turns a parsed graph back into records. Each object is first matched against the class
// description the writer uses, and only then are its values read by position. The text handed down
// as "where" grows on the way, so a failure names its place, such as "progressBomb.blockList entry
// 1.matrix has rank 1, expected 2".
class GraphDecoder {
  public:
    explicit GraphDecoder(const Graph& graph) : graph_(graph) {}

    // ExpectClass has confirmed the 19 members with their names, order and types, which is what
    // makes the fixed positions below valid. The numbers are taken as stored, a negative score
    // included, since ClampToSaneRanges is not called here. isKeyHintShown has no member in the
    // file and keeps its default, false.
    GameData DecodeGameData(NodeIndex index) {
        const ClassNode& object = ExpectClass(index, *GameDataClass(), "the root object");
        const std::vector<Value>& v = object.values;
        GameData data;
        data.isHex = v[0].AsBool();
        data.isRated = v[1].AsBool();
        data.isAdmobEnable = v[2].AsBool();
        data.isAdmobEnableTemp = v[3].AsBool();
        data.bestScored = v[4].AsInt32();
        data.bestScoredBomb = v[5].AsInt32();
        data.bestScoredHard = v[6].AsInt32();
        data.bestScoredRotate = v[7].AsInt32();
        data.bestScoredDoubleCross = v[8].AsInt32();
        data.bestScoredHex = v[9].AsInt32();
        data.bestScoredBombHex = v[10].AsInt32();
        data.bestScoredRotateHex = v[11].AsInt32();
        data.bestScoredHardHex = v[12].AsInt32();
        data.numMagicHat = v[13].AsInt32();
        data.isDayMode = v[14].AsBool();
        data.currentSkinIndex = v[15].AsInt32();
        data.isSoundOff = v[16].AsBool();
        data.isMusicOff = v[17].AsBool();
        data.isVibrationOff = v[18].AsBool();
        return data;
    }

    // A null slot decodes to an empty pointer. One slot that does not fit fails the whole record,
    // so a caller never gets some of the games without the rest.
    ProgressData DecodeProgressData(NodeIndex index) {
        const ClassNode& object = ExpectClass(index, *ProgressDataClass(), "the root object");
        const std::vector<Value>& v = object.values;
        ProgressData data;
        data.progressClassic = Game1010(v[0], "progressClassic");
        data.progressBomb = Game1010(v[1], "progressBomb");
        data.progressHard = Game1010(v[2], "progressHard");
        data.progressRotate = Game1010(v[3], "progressRotate");
        data.progressDoubleCross = Game1010(v[4], "progressDoubleCross");
        data.progressClassicHex = GameHex(v[5], "progressClassicHex");
        data.progressBombHex = GameHex(v[6], "progressBombHex");
        data.progressHardHex = GameHex(v[7], "progressHardHex");
        data.progressRotateHex = GameHex(v[8], "progressRotateHex");
        data.progressTimed = Game1010(v[9], "progressTimed");
        return data;
    }

    // Only the root's name chooses the reader; the full check follows inside it. A root named
    // GameData with 18 members is thus read as a GameData and refused for its member count, not
    // reported as an unknown object.
    SaveRecord DecodeProgressDataOrGameData(NodeIndex index) {
        const ClassNode* object = graph_.nodes[index].AsClass();
        if (object != nullptr && object->classInfo->name == GameDataClass()->name)
            return DecodeGameData(index);
        if (object != nullptr && object->classInfo->name == ProgressDataClass()->name) {
            return DecodeProgressData(index);
        }
        // Fail does not return, so the function needs no return after it. An array as the root has
        // no class name, hence the separate wording.
        Fail(fmt::format("the root object is {}, expected a GameData or a ProgressData",
                         object != nullptr ? "a " + object->classInfo->name : std::string("an array")));
    }

  private:
    // The noreturn mark lets the checks below use a pointer straight after the test that fails on
    // null.
    [[noreturn]] static void Fail(const std::string& message) { throw DecodeError{message}; }

    // Limits how much memory a file can ask for. Several references may lead to one node and each
    // is decoded into its own copy, so a small file can expand into a large record; the cost is
    // therefore counted per visit, not per node.
    void Spend(std::size_t elements) {
        // Subtracting keeps the test free of overflow, and decoded_ never exceeds the limit, so
        // the difference cannot wrap. Were the limit 1000 with 990 spent, 10 more would pass and
        // 11 would fail.
        if (elements > kMaxDecodedElements - decoded_) {
            Fail(fmt::format("the saved objects expand to more than {} elements", kMaxDecodedElements));
        }
        decoded_ += elements;
    }

    // The node a value refers to; the value must not be a primitive (null was handled by the caller).
    const nrbf::Node& NodeOf(const Value& value, const std::string& where) const {
        if (value.kind != Value::Kind::Node)
            Fail(fmt::format("{} holds a primitive value instead of an object", where));
        return graph_.nodes[value.node];
    }

    // The index is used without a range check, so it must come from this graph: its root or a
    // value of one of its nodes.
    const ClassNode& ExpectClass(NodeIndex index, const ClassInfo& expected, const std::string& where) {
        const ClassNode* object = graph_.nodes[index].AsClass();
        if (object == nullptr) Fail(fmt::format("{} is an array, expected a {}", where, expected.name));
        // Charged before the lookup of finished checks, so an object costs its one element even
        // when its class has been seen already.
        Spend(1);
        // Instances sharing metadata share one ClassInfo: check it once per expected class.
        const auto checked = std::make_pair(object->classInfo.get(), &expected);
        // The key is the pair of descriptions, not the found one alone: a class accepted as a
        // TileData must still be refused where a Hex is expected.
        if (checked_.contains(checked)) return *object;
        const ClassInfo& found = *object->classInfo;
        if (found.name != expected.name) {
            Fail(fmt::format("{} is a {}, expected a {}", where, found.name, expected.name));
        }
        if (found.library != expected.library) {
            Fail(fmt::format("class {} comes from library \"{}\", expected \"{}\"", found.name, found.library,
                             expected.library));
        }
        // Must come before the loop, which uses the expected count to index the found members.
        if (found.members.size() != expected.members.size()) {
            Fail(fmt::format("class {} has {} members, expected {}", found.name, found.members.size(),
                             expected.members.size()));
        }
        // Names are compared place by place, so the right members in another order are refused
        // too. The message counts from 1: a mismatch at i = 0 is reported as member 1.
        for (std::size_t i = 0; i < expected.members.size(); ++i) {
            const MemberInfo& f = found.members[i];
            const MemberInfo& e = expected.members[i];
            if (f.name != e.name) {
                Fail(fmt::format("member {} of class {} is \"{}\", expected \"{}\"", i + 1, found.name,
                                 f.name, e.name));
            }
            if (f.type != e.type) {
                Fail(fmt::format("member {} of class {} has type {}, expected {}", f.name, found.name,
                                 f.type.Describe(), e.type.Describe()));
            }
        }
        // Reached only when the whole comparison passed, so a class that failed is never
        // remembered as good.
        checked_.insert(checked);
        return *object;
    }

    const ClassNode& ExpectClass(const Value& value, const ClassInfo& expected, const std::string& where) {
        // Called only for its check that the value refers to a node; the node itself is looked up
        // again by index.
        NodeOf(value, where);
        return ExpectClass(value.node, expected, where);
    }

    const ArrayNode& ExpectArray(const Value& value, std::size_t rank, const TypeInfo& elementType,
                                 const std::string& where) {
        const ArrayNode* array = NodeOf(value, where).AsArray();
        if (array == nullptr) Fail(fmt::format("{} is an object, expected an array", where));
        if (array->lengths.size() != rank) {
            Fail(fmt::format("{} has rank {}, expected {}", where, array->lengths.size(), rank));
        }
        // The stored element type is compared as well as the rank, so an array of another class is
        // refused even when it is empty and has no element to give it away.
        if (array->elementType != elementType) {
            Fail(fmt::format("{} holds {}, expected {}", where, array->elementType.Describe(),
                             elementType.Describe()));
        }
        // Charged before the callers allocate their copy. The objects inside cost one more each: a
        // 10 by 10 matrix with 30 tiles takes 100 for the array and 30 for the tiles.
        Spend(array->elements.size());
        return *array;
    }

    std::optional<TileMatrix> Tiles(const Value& value, const std::string& where) {
        if (value.IsNull()) return std::nullopt;
        const ArrayNode& array = ExpectArray(value, 2, GameClass("TileData"), where);
        TileMatrix matrix(array.lengths[0], array.lengths[1]);
        // Both sides use the flat element order, which mirrors GraphBuilder::Tiles. The cells
        // start out empty, so a null element is simply passed over.
        for (std::size_t i = 0; i < array.elements.size(); ++i) {
            const Value& element = array.elements[i];
            if (element.IsNull()) continue;
            const ClassNode& tile =
                ExpectClass(element, *TileDataClass(), fmt::format("{} entry {}", where, i));
            matrix.Elements()[i] =
                TileData(tile.values[0].AsInt32(), tile.values[1].AsInt32(), tile.values[2].AsInt32());
        }
        return matrix;
    }

    // The colour is read whether or not there is a matrix, and a null matrix leaves block.matrix
    // unset, as GraphBuilder::Block wrote it.
    BlockData Block1010(const Value& value, const std::string& where) {
        const ClassNode& object = ExpectClass(value, *BlockDataClass(), where);
        BlockData block;
        block.blockColor = object.values[1].AsInt32();
        if (!object.values[0].IsNull()) {
            const ArrayNode& array = ExpectArray(object.values[0], 2, Int32Type(), where + ".matrix");
            Array2D<std::int32_t> matrix(array.lengths[0], array.lengths[1]);
            for (std::size_t i = 0; i < array.elements.size(); ++i)
                matrix.Elements()[i] = array.elements[i].AsInt32();
            block.matrix = std::move(matrix);
        }
        return block;
    }

    BlockDataHex BlockHex(const Value& value, const std::string& where) {
        const ClassNode& object = ExpectClass(value, *BlockDataHexClass(), where);
        BlockDataHex block;
        block.N = object.values[1].AsInt32();
        block.blockColor = object.values[2].AsInt32();
        if (!object.values[0].IsNull()) {
            const std::string pointsWhere = where + ".points";
            const ArrayNode& array = ExpectArray(object.values[0], 1, GameClass("Hex"), pointsWhere);
            std::vector<Hex> points;
            points.reserve(array.elements.size());
            for (std::size_t i = 0; i < array.elements.size(); ++i) {
                const std::string cellWhere = fmt::format("{} entry {}", pointsWhere, i);
                // Tested here because NodeOf expects null to be dealt with already and would
                // describe it as a primitive value.
                if (array.elements[i].IsNull())
                    Fail(cellWhere + " is null; a Hex is a value and cannot be empty");
                const ClassNode& hex = ExpectClass(array.elements[i], *HexClass(), cellWhere);
                points.emplace_back(hex.values[0].AsInt32(), hex.values[1].AsInt32(),
                                    hex.values[2].AsInt32());
            }
            block.points = std::move(points);
        }
        return block;
    }

    // readBlock is a pointer to Block1010 or BlockHex, so one loop serves both trays. The list's
    // length is not limited to the size of a tray here; it is kept as the file has it.
    template <class Block, class ReadBlock>
    std::optional<std::vector<std::optional<Block>>> Blocks(const Value& value, const std::string& className,
                                                            const std::string& where, ReadBlock readBlock) {
        if (value.IsNull()) return std::nullopt;
        const ArrayNode& array = ExpectArray(value, 1, GameClass(className), where);
        std::vector<std::optional<Block>> blocks;
        for (std::size_t i = 0; i < array.elements.size(); ++i) {
            if (array.elements[i].IsNull()) {
                // Adds an empty optional, so the pieces after it keep their positions.
                blocks.emplace_back();
            } else {
                blocks.emplace_back(
                    (this->*readBlock)(array.elements[i], fmt::format("{} entry {}", where, i)));
            }
        }
        return blocks;
    }

    // Starts at 2 because values 0 and 1 are the matrix and the block list, which the callers
    // decode themselves. The object must have passed ExpectClass for one of the two game classes.
    template <class Progress>
    void CopyScalars(const ClassNode& object, Progress& p) {
        const std::vector<Value>& v = object.values;
        p.pointsScored = v[2].AsInt32();
        p.bombGenerateCount = v[3].AsInt32();
        p.didUseHat = v[4].AsBool();
        p.didWatchAd = v[5].AsBool();
        p.didFreeContinue = v[6].AsBool();
        p.checkPointStart = v[7].AsInt32();
        p.checkPointToComplete = v[8].AsInt32();
    }

    // The result is a new record even when another slot refers to the same node, so changing one
    // game does not touch the other.
    std::shared_ptr<GameProgress1010> Game1010(const Value& value, const std::string& slot) {
        if (value.IsNull()) return nullptr;
        const ClassNode& object = ExpectClass(value, *GameProgress1010Class(), slot);
        auto progress = std::make_shared<GameProgress1010>();
        progress->matrix = Tiles(object.values[0], slot + ".matrix");
        progress->blockList =
            Blocks<BlockData>(object.values[1], "BlockData", slot + ".blockList", &GraphDecoder::Block1010);
        CopyScalars(object, *progress);
        return progress;
    }

    std::shared_ptr<GameProgressHex> GameHex(const Value& value, const std::string& slot) {
        if (value.IsNull()) return nullptr;
        const ClassNode& object = ExpectClass(value, *GameProgressHexClass(), slot);
        auto progress = std::make_shared<GameProgressHex>();
        progress->matrix = Tiles(object.values[0], slot + ".matrix");
        progress->blockList = Blocks<BlockDataHex>(object.values[1], "BlockDataHex", slot + ".blockList",
                                                   &GraphDecoder::BlockHex);
        CopyScalars(object, *progress);
        return progress;
    }

    // Held by reference, as the nodes handed around also are, so the graph must outlive the
    // decoder.
    const Graph& graph_;
    // Elements charged by Spend so far, for the whole decoding and not per slot.
    std::size_t decoded_ = 0;
    // Pairs of found and expected class that matched in full. The addresses stay valid because the
    // graph holds the found descriptions and the statics above the expected ones.
    std::set<std::pair<const ClassInfo*, const ClassInfo*>> checked_;
};

// Parses the bytes, then decodes from the root. A parse error and a DecodeError both come back as
// a Failure with their message. Record cannot be deduced from the arguments, so the callers name
// it.
template <class Record, class DecodeRoot>
nrbf::Result<Record> Decode(std::span<const std::uint8_t> bytes, DecodeRoot decode) {
    nrbf::Result<Graph> graph = nrbf::ReadNrbf(bytes);
    if (!graph) return nrbf::Failure{graph.error()};
    try {
        // Made anew for each decoding, so the element count and the finished checks start empty.
        // The record returned owns its data and does not need the graph, which ends with this
        // function.
        GraphDecoder decoder(graph.value());
        return decode(decoder, graph.value().root);
    } catch (const DecodeError& error) {
        return nrbf::Failure{error.message};
    }
}

// The type of the reading function settles Record, so the callers need not name it. A file that
// cannot be read fails before any parsing, with the message that carries its path; errors in the
// content do not name the path.
template <class Record>
nrbf::Result<Record> FromFile(const std::string& path,
                              nrbf::Result<Record> (*read)(std::span<const std::uint8_t>)) {
    nrbf::Result<std::vector<std::uint8_t>> bytes = ReadSaveFileBytes(path);
    if (!bytes) return nrbf::Failure{bytes.error()};
    return read(bytes.value());
}

}  // namespace

// The values follow the member order of GameDataClass. isKeyHintShown is left out, so a record
// with the hint shown comes back from these bytes with the flag false.
std::vector<std::uint8_t> GameDataToNrbf(const GameData& d) {
    GraphBuilder builder;
    builder.graph.root = builder.Object(
        GameDataClass(),
        {Value::Bool(d.isHex), Value::Bool(d.isRated), Value::Bool(d.isAdmobEnable),
         Value::Bool(d.isAdmobEnableTemp), Value::Int32(d.bestScored), Value::Int32(d.bestScoredBomb),
         Value::Int32(d.bestScoredHard), Value::Int32(d.bestScoredRotate),
         Value::Int32(d.bestScoredDoubleCross), Value::Int32(d.bestScoredHex),
         Value::Int32(d.bestScoredBombHex), Value::Int32(d.bestScoredRotateHex),
         Value::Int32(d.bestScoredHardHex), Value::Int32(d.numMagicHat), Value::Bool(d.isDayMode),
         Value::Int32(d.currentSkinIndex), Value::Bool(d.isSoundOff), Value::Bool(d.isMusicOff),
         Value::Bool(d.isVibrationOff)});
    return nrbf::WriteNrbf(builder.graph);
}

// The slots follow the member order of ProgressDataClass, with progressTimed after the hex games.
// Swapping two square slots would still pass the decoder's checks, as their types are equal, and
// would load a game under the wrong mode.
std::vector<std::uint8_t> ProgressDataToNrbf(const ProgressData& d) {
    GraphBuilder b;
    const auto& square = GameProgress1010Class();
    const auto& hex = GameProgressHexClass();
    std::vector<Value> slots{
        b.Game(d.progressClassic, square, "BlockData"),     b.Game(d.progressBomb, square, "BlockData"),
        b.Game(d.progressHard, square, "BlockData"),        b.Game(d.progressRotate, square, "BlockData"),
        b.Game(d.progressDoubleCross, square, "BlockData"), b.Game(d.progressClassicHex, hex, "BlockDataHex"),
        b.Game(d.progressBombHex, hex, "BlockDataHex"),     b.Game(d.progressHardHex, hex, "BlockDataHex"),
        b.Game(d.progressRotateHex, hex, "BlockDataHex"),   b.Game(d.progressTimed, square, "BlockData")};
    // Added last, when the indexes of all the games are known. With no game in progress the root
    // holds ten nulls.
    b.graph.root = b.Object(ProgressDataClass(), std::move(slots));
    return nrbf::WriteNrbf(b.graph);
}

// Anything but a GameData must be a ProgressData here, since std::get throws for another
// alternative.
std::vector<std::uint8_t> SaveRecordToNrbf(const SaveRecord& record) {
    if (const auto* data = std::get_if<GameData>(&record)) return GameDataToNrbf(*data);
    return ProgressDataToNrbf(std::get<ProgressData>(record));
}

nrbf::Result<GameData> GameDataFromNrbf(std::span<const std::uint8_t> bytes) {
    return Decode<GameData>(bytes, [](GraphDecoder& d, NodeIndex root) { return d.DecodeGameData(root); });
}

nrbf::Result<ProgressData> ProgressDataFromNrbf(std::span<const std::uint8_t> bytes) {
    return Decode<ProgressData>(bytes,
                                [](GraphDecoder& d, NodeIndex root) { return d.DecodeProgressData(root); });
}

// For bytes whose kind is not known beforehand; the two readers above fail when the root is the
// other record.
nrbf::Result<SaveRecord> SaveRecordFromNrbf(std::span<const std::uint8_t> bytes) {
    return Decode<SaveRecord>(
        bytes, [](GraphDecoder& d, NodeIndex root) { return d.DecodeProgressDataOrGameData(root); });
}

nrbf::Result<std::vector<std::uint8_t>> ReadSaveFileBytes(const std::string& path) {
    std::error_code error;
    // The overload with an error code reports a missing file through error instead of throwing.
    const auto size = std::filesystem::file_size(path, error);
    if (error) return nrbf::Failure{fmt::format("cannot read {}: {}", path, error.message())};
    // Tested before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly the limit is still accepted.
    if (size > kMaxSaveFileSize) {
        return nrbf::Failure{fmt::format("{} is {} bytes long, more than a saved file can be ({} bytes)",
                                         path, size, kMaxSaveFileSize)};
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // The read must deliver the whole measured size and then meet the end of the file. A file that
    // shrank since it was measured fails the read, and one that grew fails the peek, so a file cut
    // off by the measured size is not returned. An empty file passes with no bytes and is left to
    // the parser to judge.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) ||
        in.peek() != std::char_traits<char>::eof()) {
        return nrbf::Failure{fmt::format("cannot read {}", path)};
    }
    return bytes;
}

nrbf::Result<GameData> ReadGameDataFile(const std::string& path) {
    return FromFile(path, &GameDataFromNrbf);
}

nrbf::Result<ProgressData> ReadProgressDataFile(const std::string& path) {
    return FromFile(path, &ProgressDataFromNrbf);
}

nrbf::Result<SaveRecord> ReadSaveRecordFile(const std::string& path) {
    return FromFile(path, &SaveRecordFromNrbf);
}

}  // namespace blockhat
