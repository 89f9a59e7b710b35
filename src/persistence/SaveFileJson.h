// The canonical JSON description of a saved file's record, written byte for byte and read back strictly.
#pragma once

#include <string>
#include <string_view>

#include "persistence/SaveFileFormat.h"
#include "persistence/nrbf/NrbfResult.h"

namespace blockhat {

// The record described as the save inspector prints it: a root object with one member named
// after the record's class; every field in declaration order; null for an empty slot, cell,
// array or entry; two-dimensional arrays as arrays over the first index of arrays over the
// second; a TileData on one line; an array holding no object on one line with ", " between its
// elements, any other array one element per line; two spaces of indentation, ": " after names,
// "\n" line ends and a final newline.
[[nodiscard]] std::string SaveRecordToJson(const SaveRecord& record);

// Reads that description back. Every field must be present once, with its type (Int32 values in
// range, booleans as true/false), two-dimensional arrays rectangular, nothing unknown; the failure
// names the path of the first offending value, e.g. "ProgressData.progressClassic.matrix[3][4]".
[[nodiscard]] nrbf::Result<SaveRecord> SaveRecordFromJson(std::string_view text);

}  // namespace blockhat
