// Writes an object graph as a binary-serialised stream laid out the way the .NET BinaryFormatter lays it out.
#pragma once

#include <cstdint>
#include <vector>

#include "persistence/nrbf/NrbfGraph.h"

namespace blockhat::nrbf {

// Writes the graph from its root, in the order BinaryFormatter uses:
// - the header, then objects breadth first: the root gets id 1, and every other object gets the
//   next id when a reference to it is first written and is itself written after the objects
//   already waiting; structs (ClassNode::valueType) are written inline where they are used;
// - each library record just before the first record that needs it, numbered from the same ids;
// - the first instance of a class with its members and their types, later ones sharing that
//   metadata (ClassWithId);
// - arrays as array records (rank 1 and 2), primitive elements as raw values, one null record
//   per empty element (no runs of nulls), class elements as references;
// - the end record.
// The graph must be well formed (values matching their members' types, no cycles): a programmer
// mistake otherwise, checked by asserts.
[[nodiscard]] std::vector<std::uint8_t> WriteNrbf(const Graph& graph);

}  // namespace blockhat::nrbf
