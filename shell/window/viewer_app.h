#pragma once

namespace kv {

// The viewer program with its window: korvane [--play] [SCENE.3ds].
// Answers the exit status (2 for a command line it cannot use).
int runViewer(int argc, char** argv);

}  // namespace kv
