#pragma once
#include <filesystem>

// The loop point test of the music: the new play position, or `position` when it has not yet
// passed `loop`.x. A loop whose end is not after its back-to point never loops.
double LoopedPosition(double position, float loopEnd, float loopBack);

// The frame time the game advances by: the engine's (already scaled) frame time, but never more
// than one frame at `minFrameSkip` frames per second.
float ClampedFrameTime(double engineDelta, float minFrameSkip);

// The first free "screenshots/screenshotN.png" in `dataFolder` (N from 1, gaps filled first).
std::filesystem::path NextScreenshotFile(const std::filesystem::path& dataFolder);
