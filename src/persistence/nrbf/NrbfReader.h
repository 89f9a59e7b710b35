// Reads a binary-serialised stream into an object graph, rejecting anything damaged or unexpected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/nrbf/NrbfGraph.h"
#include "persistence/nrbf/NrbfResult.h"

namespace blockhat::nrbf {

// Limits that keep a hostile stream from exhausting memory or the stack. Every other size in a
// stream is bounded by the bytes it actually has.
// Each length of each array: the saved records hold boards (10 cells a side, 9 for the hex board),
// pieces (at most 5 a side, or a few hex cells) and trays of three, so 32 leaves room to grow while
// a matrix of 200000000 by 0, which holds no element at all, is still refused.
inline constexpr std::int32_t kMaxArrayLength = 32;
inline constexpr std::size_t kMaxArrayElements = 1u << 18;  // over all arrays of one stream
inline constexpr int kMaxNesting = 32;                      // structs carried inside structs

// Reads one whole stream: the header, the records up to the end record and nothing after it.
// Accepts the records the game's saved classes produce: libraries, classes with members and types,
// system classes, classes sharing earlier metadata, arrays of rank 1 and 2 of primitives and of
// classes, structs carried inline, references (resolved once the whole stream is read), single
// nulls and runs of nulls. Anything else, a truncated stream, sizes that do not fit the bytes
// left, references to missing objects and reference cycles give a failure naming the problem and
// the byte offset where it was found. Never reads out of bounds and never loops.
[[nodiscard]] Result<Graph> ReadNrbf(std::span<const std::uint8_t> bytes);

}  // namespace blockhat::nrbf
