// The canonical JSON description of a saved file's record, written byte for byte and read back strictly.
#include "persistence/SaveFileJson.h"

#include <fmt/format.h>

#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace blockhat {
namespace {

// A small JSON tree that knows the inspector's layout. Names and values are all the game's own,
// so texts never need escaping.
struct JsonNode {
    // The kind decides which of the fields below counts; the others keep their defaults and Print
    // does not look at them.
    enum class Kind { Null, Bool, Int, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    long long number = 0;
    bool oneLine = false;            // objects only: a TileData stands on one line
    // For an object this runs in parallel with names: elements[i] is the value of names[i], so
    // both must grow together, as Object() makes them do.
    std::vector<JsonNode> elements;  // an array's elements, or an object's member values
    std::vector<std::string> names;  // an object's member names

    // Relies on the field defaults, which already describe a null value.
    static JsonNode Null() { return JsonNode{}; }
    static JsonNode Bool(bool b) {
        JsonNode n;
        n.kind = Kind::Bool;
        n.boolean = b;
        return n;
    }
    // Held as long long, so the record's 32-bit numbers all fit without narrowing.
    static JsonNode Int(long long v) {
        JsonNode n;
        n.kind = Kind::Int;
        n.number = v;
        return n;
    }
    static JsonNode Array(std::vector<JsonNode> elements) {
        JsonNode n;
        n.kind = Kind::Array;
        n.elements = std::move(elements);
        return n;
    }
    // Members as name and value pairs, in order.
    static JsonNode Object(std::initializer_list<std::pair<const char*, JsonNode>> members,
                           bool oneLine = false) {
        JsonNode n;
        n.kind = Kind::Object;
        // The entries of an initializer_list are const, so each value is copied into the node
        // here, even where the caller moved it into the list.
        for (const auto& [name, value] : members) {
            n.names.emplace_back(name);
            n.elements.push_back(value);
        }
        // Affects this object only; it is not passed on to objects nested inside it.
        n.oneLine = oneLine;
        return n;
    }

    // Whether an object occurs anywhere inside this value.
    [[nodiscard]] bool HoldsObject() const {
        if (kind == Kind::Object) return true;
        for (const JsonNode& element : elements) {
            if (element.HoldsObject()) return true;
        }
        return false;
    }
};

// Appends the node's text to out, recursing into children. The caller has already written whatever
// stands before the value on its line, so indent is used just for the lines that follow: children
// go at indent + 2 and the closing bracket at indent. A different space or line break here changes
// the canonical text.
void Print(const JsonNode& node, int indent, std::string& out) {
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    switch (node.kind) {
        case JsonNode::Kind::Null:
            out += "null";
            return;
        case JsonNode::Kind::Bool:
            out += node.boolean ? "true" : "false";
            return;
        case JsonNode::Kind::Int:
            out += std::to_string(node.number);
            return;
        case JsonNode::Kind::Array: {
            // An array with no object inside goes on one line, at any depth: hex points print as
            // [[0, 1, -1], [1, 0, -1]]. An empty array also lands here and prints as []. In a tile
            // grid the choice is made per column, so a column of nulls stays on one line while a
            // column holding a tile is broken up.
            if (!node.HoldsObject()) {
                out += '[';
                for (std::size_t i = 0; i < node.elements.size(); ++i) {
                    if (i > 0) out += ", ";
                    Print(node.elements[i], indent, out);
                }
                out += ']';
                return;
            }
            out += "[\n";
            for (std::size_t i = 0; i < node.elements.size(); ++i) {
                out += inner;
                Print(node.elements[i], indent + 2, out);
                // Each element but the last is followed by a comma, since JSON allows no trailing
                // one; the last gets just the line break before the closing bracket.
                out += i + 1 < node.elements.size() ? ",\n" : "\n";
            }
            out += std::string(static_cast<std::size_t>(indent), ' ') + ']';
            return;
        }
        case JsonNode::Kind::Object: {
            // Keeps a tile compact: {"shapeColorName": 1, "bombCount": 0, "dotCount": 2} takes one
            // line in its column rather than five.
            if (node.oneLine) {
                out += '{';
                for (std::size_t i = 0; i < node.names.size(); ++i) {
                    if (i > 0) out += ", ";
                    out += '"' + node.names[i] + "\": ";
                    Print(node.elements[i], indent, out);
                }
                out += '}';
                return;
            }
            out += "{\n";
            for (std::size_t i = 0; i < node.names.size(); ++i) {
                out += inner + '"' + node.names[i] + "\": ";
                Print(node.elements[i], indent + 2, out);
                out += i + 1 < node.names.size() ? ",\n" : "\n";
            }
            out += std::string(static_cast<std::size_t>(indent), ' ') + '}';
            return;
        }
    }
}

// Records to JSON.

template <class T, class Convert>
JsonNode Grid(const Array2D<T>& grid, Convert convert) {
    std::vector<JsonNode> outer;
    for (int x = 0; x < grid.GetLength(0); ++x) {
        std::vector<JsonNode> column;
        for (int y = 0; y < grid.GetLength(1); ++y) column.push_back(convert(grid(x, y)));
        outer.push_back(JsonNode::Array(std::move(column)));
    }
    return JsonNode::Array(std::move(outer));
}

// An empty cell becomes null, which ReadTile turns back into an empty optional. The one-line flag
// is set here and nowhere else.
JsonNode Tile(const std::optional<TileData>& tile) {
    if (!tile) return JsonNode::Null();
    return JsonNode::Object({{"shapeColorName", JsonNode::Int(tile->shapeColorName)},
                             {"bombCount", JsonNode::Int(tile->bombCount)},
                             {"dotCount", JsonNode::Int(tile->dotCount)}},
                            true);
}

// A missing matrix is written as null and an existing one without cells as an array, so the two
// stay distinct in the text.
JsonNode Block(const BlockData& block) {
    JsonNode matrix = block.matrix ? Grid(*block.matrix, [](std::int32_t v) { return JsonNode::Int(v); })
                                   : JsonNode::Null();
    return JsonNode::Object({{"matrix", std::move(matrix)}, {"blockColor", JsonNode::Int(block.blockColor)}});
}

JsonNode Block(const BlockDataHex& block) {
    JsonNode points = JsonNode::Null();
    if (block.points) {
        std::vector<JsonNode> cells;
        for (const Hex& h : *block.points) {
            // Each cell is a bare triple in the order q, r, s without names; ReadBlockHex depends
            // on that order.
            cells.push_back(JsonNode::Array({JsonNode::Int(h.q), JsonNode::Int(h.r), JsonNode::Int(h.s)}));
        }
        points = JsonNode::Array(std::move(cells));
    }
    return JsonNode::Object({{"points", std::move(points)},
                             {"N", JsonNode::Int(block.N)},
                             {"blockColor", JsonNode::Int(block.blockColor)}});
}

// Serves both the square and the hex games: the type of the list's entries selects the matching
// Block overload. An absent game becomes null, which ReadGame maps back to a null pointer.
template <class Progress>
JsonNode Game(const std::shared_ptr<Progress>& progress) {
    if (!progress) return JsonNode::Null();
    const Progress& p = *progress;
    JsonNode blocks = JsonNode::Null();
    if (p.blockList) {
        std::vector<JsonNode> list;
        // An empty slot is written as null rather than skipped, so later blocks keep their index
        // in the list.
        for (const auto& block : *p.blockList) list.push_back(block ? Block(*block) : JsonNode::Null());
        blocks = JsonNode::Array(std::move(list));
    }
    // The order of the pairs is the order in the output. The names must match the list in ReadGame
    // exactly, because reading refuses both missing and unknown members.
    return JsonNode::Object({{"matrix", p.matrix ? Grid(*p.matrix, Tile) : JsonNode::Null()},
                             {"blockList", std::move(blocks)},
                             {"pointsScored", JsonNode::Int(p.pointsScored)},
                             {"bombGenerateCount", JsonNode::Int(p.bombGenerateCount)},
                             {"didUseHat", JsonNode::Bool(p.didUseHat)},
                             {"didWatchAd", JsonNode::Bool(p.didWatchAd)},
                             {"didFreeContinue", JsonNode::Bool(p.didFreeContinue)},
                             {"checkPointStart", JsonNode::Int(p.checkPointStart)},
                             {"checkPointToComplete", JsonNode::Int(p.checkPointToComplete)}});
}

// A member added to or renamed in this list must be changed in ReadGameData too, in its name list
// and its assignments, or text written here will no longer be read.
JsonNode Describe(const GameData& d) {
    return JsonNode::Object({{"isHex", JsonNode::Bool(d.isHex)},
                             {"isRated", JsonNode::Bool(d.isRated)},
                             {"isAdmobEnable", JsonNode::Bool(d.isAdmobEnable)},
                             {"isAdmobEnableTemp", JsonNode::Bool(d.isAdmobEnableTemp)},
                             {"bestScored", JsonNode::Int(d.bestScored)},
                             {"bestScoredBomb", JsonNode::Int(d.bestScoredBomb)},
                             {"bestScoredHard", JsonNode::Int(d.bestScoredHard)},
                             {"bestScoredRotate", JsonNode::Int(d.bestScoredRotate)},
                             {"bestScoredDoubleCross", JsonNode::Int(d.bestScoredDoubleCross)},
                             {"bestScoredHex", JsonNode::Int(d.bestScoredHex)},
                             {"bestScoredBombHex", JsonNode::Int(d.bestScoredBombHex)},
                             {"bestScoredRotateHex", JsonNode::Int(d.bestScoredRotateHex)},
                             {"bestScoredHardHex", JsonNode::Int(d.bestScoredHardHex)},
                             {"numMagicHat", JsonNode::Int(d.numMagicHat)},
                             {"isDayMode", JsonNode::Bool(d.isDayMode)},
                             {"currentSkinIndex", JsonNode::Int(d.currentSkinIndex)},
                             {"isSoundOff", JsonNode::Bool(d.isSoundOff)},
                             {"isMusicOff", JsonNode::Bool(d.isMusicOff)},
                             {"isVibrationOff", JsonNode::Bool(d.isVibrationOff)}});
}

// The output order is fixed here; progressTimed comes last, after the hex games, although it is
// read as a square game.
JsonNode Describe(const ProgressData& d) {
    return JsonNode::Object({{"progressClassic", Game(d.progressClassic)},
                             {"progressBomb", Game(d.progressBomb)},
                             {"progressHard", Game(d.progressHard)},
                             {"progressRotate", Game(d.progressRotate)},
                             {"progressDoubleCross", Game(d.progressDoubleCross)},
                             {"progressClassicHex", Game(d.progressClassicHex)},
                             {"progressBombHex", Game(d.progressBombHex)},
                             {"progressHardHex", Game(d.progressHardHex)},
                             {"progressRotateHex", Game(d.progressRotateHex)},
                             {"progressTimed", Game(d.progressTimed)}});
}

// JSON to records.

using nlohmann::json;

// Carries a failure out of the nested readers. It stays within this file: SaveRecordFromJson
// catches it and returns its message as a Failure.
struct JsonError {
    std::string message;
};

// Prefixes the message with the place of the bad value, such as
// ProgressData.progressBomb.matrix[2][3].bombCount. It never returns, so code after a failed check
// may assume the check passed.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw JsonError{path + ": " + what};
}

// Gives a value's compact JSON for an error message, at most 40 bytes long. A text of 40 bytes is
// kept whole; one of 41 is cut to its first 37 plus three dots, so a huge array cannot flood the
// message.
std::string Shown(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The members of an object that must have exactly these names.
class Fields {
  public:
    // Checks the whole shape up front, so the readers can fetch members without testing for them.
    // The messages use path_, because the path parameter has been moved from by the time the body
    // runs.
    Fields(const json& object, std::string path, std::vector<std::string_view> names)
        : object_(object), path_(std::move(path)) {
        if (!object.is_object()) Fail(path_, "expected an object, found " + Shown(object));
        // Together the two loops prove that the members are exactly the listed names, in any
        // order. Missing names are looked for first, so a misspelled member is reported as the
        // correct name missing rather than as the wrong name unknown.
        for (std::string_view name : names) {
            if (!object.contains(name)) Fail(path_, fmt::format("the member \"{}\" is missing", name));
        }
        for (const auto& item : object.items()) {
            bool known = false;
            for (std::string_view name : names) known = known || item.key() == name;
            if (!known) Fail(path_, fmt::format("unknown member \"{}\"", item.key()));
        }
    }

    // Ask just for names given to the constructor. For another name at() throws the JSON library's
    // own exception, which SaveRecordFromJson does not turn into a Failure.
    const json& operator[](std::string_view name) const { return object_.at(std::string(name)); }
    std::string Path(std::string_view name) const { return fmt::format("{}.{}", path_, name); }

    std::int32_t Int(std::string_view name) const { return ReadInt((*this)[name], Path(name)); }
    bool Bool(std::string_view name) const {
        const json& value = (*this)[name];
        // Only true and false pass; 0, 1 and "true" are refused.
        if (!value.is_boolean()) Fail(Path(name), "expected true or false, found " + Shown(value));
        return value.get<bool>();
    }

    // Static, so it can also read values that are not object members: grid entries and hex
    // coordinates. It accepts just numbers stored as integers within the 32-bit range, so 1.0 and
    // "1" are refused.
    static std::int32_t ReadInt(const json& value, const std::string& path) {
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        bool fits = false;
        // The unsigned case must come first, because is_number_integer() is also true for unsigned
        // values. Read as int64, 18446744073709551615 would wrap to -1 and seem to fit; compared
        // as unsigned it is refused, as is 2147483648.
        if (value.is_number_unsigned()) {
            fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            fits = v >= kMin && v <= kMax;
        }
        if (!fits)
            Fail(path, fmt::format("expected an integer from {} to {}, found {}", kMin, kMax, Shown(value)));
        // Reached once the value is known to lie within the 32-bit range, so neither the
        // conversion nor the cast changes it.
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }

  private:
    // A reference, not a copy: the parsed document must outlive this object. It does, since
    // SaveRecordFromJson keeps the document until all reading is done.
    const json& object_;
    std::string path_;
};

// Reads what Grid writes, in two passes: the first checks the shape and finds both lengths, the
// second fills an array made to that size. The callable read receives each entry with its full
// path, so its errors name the exact cell. T must be given explicitly, as it cannot be deduced
// from the arguments.
template <class T, class Read>
std::optional<Array2D<T>> ReadGrid(const json& value, const std::string& path, Read read) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) Fail(path, "expected null or an array of arrays, found " + Shown(value));
    const std::size_t length0 = value.size();
    // Stays 0 when there are no columns, so [] gives a 0 by 0 array, distinct from null, which
    // gives no array at all.
    std::size_t length1 = 0;
    for (std::size_t x = 0; x < length0; ++x) {
        const json& column = value[x];
        const std::string columnPath = fmt::format("{}[{}]", path, x);
        if (!column.is_array()) Fail(columnPath, "expected an array, found " + Shown(column));
        // The first column sets the length the others must match. For [[1, 2], [3]] it is 2, and
        // the reading fails at index 1, which has 1 entry.
        if (x == 0) length1 = column.size();
        if (column.size() != length1) {
            Fail(columnPath, fmt::format("has {} entries, the first has {}; the array must be rectangular",
                                         column.size(), length1));
        }
    }
    // Array2D takes its lengths as int, so larger ones are refused before the casts below could
    // change them.
    constexpr auto kMaxLength = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    if (length0 > kMaxLength || length1 > kMaxLength) Fail(path, "the array is too large");
    Array2D<T> grid(static_cast<int>(length0), static_cast<int>(length1));
    for (std::size_t x = 0; x < length0; ++x) {
        for (std::size_t y = 0; y < length1; ++y) {
            grid(static_cast<int>(x), static_cast<int>(y)) =
                read(value[x][y], fmt::format("{}[{}][{}]", path, x, y));
        }
    }
    return grid;
}

std::optional<TileData> ReadTile(const json& value, const std::string& path) {
    if (value.is_null()) return std::nullopt;
    const Fields f(value, path, {"shapeColorName", "bombCount", "dotCount"});
    // The constructor takes the values by position. C++ does not fix the order in which arguments
    // are evaluated, so when two members are bad, either may be the one reported.
    return TileData(f.Int("shapeColorName"), f.Int("bombCount"), f.Int("dotCount"));
}

BlockData ReadBlock1010(const json& value, const std::string& path) {
    const Fields f(value, path, {"matrix", "blockColor"});
    BlockData block;
    // ReadInt is static, so its address is a plain function pointer that fits the (value, path)
    // call ReadGrid makes.
    block.matrix = ReadGrid<std::int32_t>(f["matrix"], f.Path("matrix"), &Fields::ReadInt);
    block.blockColor = f.Int("blockColor");
    return block;
}

BlockDataHex ReadBlockHex(const json& value, const std::string& path) {
    const Fields f(value, path, {"points", "N", "blockColor"});
    BlockDataHex block;
    const json& points = f["points"];
    // For null, points is left as the new BlockDataHex has it. An empty array goes through the
    // branch and stores an empty list instead.
    if (!points.is_null()) {
        if (!points.is_array())
            Fail(f.Path("points"), "expected null or an array of [q, r, s], found " + Shown(points));
        std::vector<Hex> cells;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string cellPath = fmt::format("{}[{}]", f.Path("points"), i);
            const json& cell = points[i];
            // The size is tested before cell[0] to cell[2] are used, so each index below is known
            // to exist.
            if (!cell.is_array() || cell.size() != 3)
                Fail(cellPath, "expected [q, r, s], found " + Shown(cell));
            cells.emplace_back(Fields::ReadInt(cell[0], cellPath + "[0]"),
                               Fields::ReadInt(cell[1], cellPath + "[1]"),
                               Fields::ReadInt(cell[2], cellPath + "[2]"));
        }
        block.points = std::move(cells);
    }
    block.N = f.Int("N");
    block.blockColor = f.Int("blockColor");
    return block;
}

// Mirrors Game for both kinds of board: Progress is the game's type, Block its block type, and
// readBlock the reader for one block of that type. Null gives a null pointer; any other value must
// be an object with all nine members.
template <class Progress, class Block>
std::shared_ptr<Progress> ReadGame(const json& value, const std::string& path,
                                   Block (*readBlock)(const json&, const std::string&)) {
    if (value.is_null()) return nullptr;
    const Fields f(value, path,
                   {"matrix", "blockList", "pointsScored", "bombGenerateCount", "didUseHat", "didWatchAd",
                    "didFreeContinue", "checkPointStart", "checkPointToComplete"});
    auto p = std::make_shared<Progress>();
    // The matrix has the same form in square and hex games, so ReadTile serves both. A null matrix
    // and a null cell are different things: the first leaves out the whole array, the second
    // empties one place in it.
    p->matrix = ReadGrid<std::optional<TileData>>(f["matrix"], f.Path("matrix"), ReadTile);
    const json& blocks = f["blockList"];
    if (!blocks.is_null()) {
        if (!blocks.is_array())
            Fail(f.Path("blockList"), "expected null or an array, found " + Shown(blocks));
        std::vector<std::optional<Block>> list;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].is_null()) {
                // Adds an empty optional, so a null entry keeps its place and the blocks after it
                // keep their indices.
                list.emplace_back();
            } else {
                // The index goes into the path, so an error inside the third block is reported
                // under blockList[2].
                list.emplace_back(readBlock(blocks[i], fmt::format("{}[{}]", f.Path("blockList"), i)));
            }
        }
        p->blockList = std::move(list);
    }
    p->pointsScored = f.Int("pointsScored");
    p->bombGenerateCount = f.Int("bombGenerateCount");
    p->didUseHat = f.Bool("didUseHat");
    p->didWatchAd = f.Bool("didWatchAd");
    p->didFreeContinue = f.Bool("didFreeContinue");
    p->checkPointStart = f.Int("checkPointStart");
    p->checkPointToComplete = f.Int("checkPointToComplete");
    return p;
}

GameData ReadGameData(const json& value) {
    // The name given here starts every error path below it, as in GameData.bestScored.
    const Fields f(value, "GameData",
                   {"isHex", "isRated", "isAdmobEnable", "isAdmobEnableTemp", "bestScored", "bestScoredBomb",
                    "bestScoredHard", "bestScoredRotate", "bestScoredDoubleCross", "bestScoredHex",
                    "bestScoredBombHex", "bestScoredRotateHex", "bestScoredHardHex", "numMagicHat",
                    "isDayMode", "currentSkinIndex", "isSoundOff", "isMusicOff", "isVibrationOff"});
    GameData d;
    d.isHex = f.Bool("isHex");
    d.isRated = f.Bool("isRated");
    d.isAdmobEnable = f.Bool("isAdmobEnable");
    d.isAdmobEnableTemp = f.Bool("isAdmobEnableTemp");
    d.bestScored = f.Int("bestScored");
    d.bestScoredBomb = f.Int("bestScoredBomb");
    d.bestScoredHard = f.Int("bestScoredHard");
    d.bestScoredRotate = f.Int("bestScoredRotate");
    d.bestScoredDoubleCross = f.Int("bestScoredDoubleCross");
    d.bestScoredHex = f.Int("bestScoredHex");
    d.bestScoredBombHex = f.Int("bestScoredBombHex");
    d.bestScoredRotateHex = f.Int("bestScoredRotateHex");
    d.bestScoredHardHex = f.Int("bestScoredHardHex");
    d.numMagicHat = f.Int("numMagicHat");
    d.isDayMode = f.Bool("isDayMode");
    d.currentSkinIndex = f.Int("currentSkinIndex");
    d.isSoundOff = f.Bool("isSoundOff");
    d.isMusicOff = f.Bool("isMusicOff");
    d.isVibrationOff = f.Bool("isVibrationOff");
    return d;
}

ProgressData ReadProgressData(const json& value) {
    // The names are checked before any game is read, so a missing game is reported ahead of an
    // error inside another one. A game that is not present must still be listed, as null.
    const Fields f(
        value, "ProgressData",
        {"progressClassic", "progressBomb", "progressHard", "progressRotate", "progressDoubleCross",
         "progressClassicHex", "progressBombHex", "progressHardHex", "progressRotateHex", "progressTimed"});
    ProgressData d;
    // These two helpers tie each board kind to its block reader and pass the member's path along.
    // Using the wrong one would demand the wrong block members: matrix for square blocks, points
    // and N for hex ones.
    auto square = [&](std::string_view name) {
        return ReadGame<GameProgress1010, BlockData>(f[name], f.Path(name), ReadBlock1010);
    };
    auto hex = [&](std::string_view name) {
        return ReadGame<GameProgressHex, BlockDataHex>(f[name], f.Path(name), ReadBlockHex);
    };
    d.progressClassic = square("progressClassic");
    d.progressBomb = square("progressBomb");
    d.progressHard = square("progressHard");
    d.progressRotate = square("progressRotate");
    d.progressDoubleCross = square("progressDoubleCross");
    d.progressClassicHex = hex("progressClassicHex");
    d.progressBombHex = hex("progressBombHex");
    d.progressHardHex = hex("progressHardHex");
    d.progressRotateHex = hex("progressRotateHex");
    // The timed game is a square one, though it follows the hex games in the list.
    d.progressTimed = square("progressTimed");
    return d;
}

}  // namespace

// Wraps the record in an object whose single member name tells which record it is;
// SaveRecordFromJson chooses its reader by that name.
std::string SaveRecordToJson(const SaveRecord& record) {
    JsonNode root = std::holds_alternative<GameData>(record)
                        ? JsonNode::Object({{"GameData", Describe(std::get<GameData>(record))}})
                        : JsonNode::Object({{"ProgressData", Describe(std::get<ProgressData>(record))}});
    std::string out;
    Print(root, 0, out);
    // The text ends with exactly one line break, which is part of the canonical form; Print itself
    // adds none after the root.
    out += '\n';
    return out;
}

// Parses the text, then has the reader for the named record check and convert it. Syntax errors
// and wrong content are caught separately, so both reach the caller as a Failure rather than an
// exception.
nrbf::Result<SaveRecord> SaveRecordFromJson(std::string_view text) {
    json document;
    try {
        // The whole text must be one JSON value: anything but white space after it is a parse
        // error. The document stays alive in this function while the readers hold references into
        // it.
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        return nrbf::Failure{fmt::format("the input is not JSON: {}", error.what())};
    }
    try {
        // Exactly one member is required, so {} is refused, and so is an object holding both
        // records, rather than one of them being silently ignored.
        if (!document.is_object() || document.size() != 1) {
            return nrbf::Failure{
                "expected an object with one member, \"GameData\" or \"ProgressData\", found " +
                Shown(document)};
        }
        if (document.contains("GameData")) return SaveRecord(ReadGameData(document["GameData"]));
        if (document.contains("ProgressData")) return SaveRecord(ReadProgressData(document["ProgressData"]));
        // The size check above guarantees one member, so begin() points at it and its name can be
        // shown.
        return nrbf::Failure{fmt::format("unknown record \"{}\"; expected \"GameData\" or \"ProgressData\"",
                                         document.items().begin().key())};
    } catch (const JsonError& error) {
        return nrbf::Failure{error.message};
    }
}

}  // namespace blockhat
