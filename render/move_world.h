#pragma once

namespace kv {

struct State;
class Trd;

// Adds (X, Y, Z) to every vertex and to the pivot. Waits while the render
// thread is busy with the vertices (polling every 10 ms), then holds the
// thread th (if any) while it edits; suspensions nest, so a frozen renderer
// stays frozen and a running one runs on.
void MoveWorld(State& s, Trd* th, double X, double Y, double Z);

}  // namespace kv
