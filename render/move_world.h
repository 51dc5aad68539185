#pragma once

namespace kv {

struct State;
class Trd;

// Adds (X, Y, Z) to every vertex and to the pivot. Waits while the render
// thread is busy with the vertices (polling every 10 ms), then holds the
// thread th (if any) while it edits; suspensions nest, so a frozen renderer
// stays frozen and a running one runs on.
void MoveWorld(State& s, Trd* th, double X, double Y, double Z);

// Turns every vertex about the pivot by rx in the x-y plane, then ry in the
// z-y plane, then rz in the z-x plane, as the auto-rotation does, under the
// same wait and hold as MoveWorld.
void TurnWorld(State& s, Trd* th, double rx, double ry, double rz);

}  // namespace kv
