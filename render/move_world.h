#pragma once

namespace kv {

struct SceneTables;
class Trd;

// Adds (X, Y, Z) to every vertex and to the pivot, holding the render
// thread th (if any) while it edits: the hold waits until the thread is
// parked between frames, away from the vertices. Suspensions nest, so a
// frozen renderer stays frozen and a running one runs on.
void MoveWorld(SceneTables& s, Trd* th, double X, double Y, double Z);

// Turns every vertex about the pivot by rx in the x-y plane, then ry in the
// z-y plane, then rz in the z-x plane, as the auto-rotation does, under the
// same hold as MoveWorld.
void TurnWorld(SceneTables& s, Trd* th, double rx, double ry, double rz);

}  // namespace kv
