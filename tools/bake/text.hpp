#pragma once
// Lettering from the game's own font files, as cairo paths, so words on badges and the title
// get the same outline and shading as every other shape.
#include <string>
#include <vector>

namespace bake {

class canvas;

enum class face { display, text, textBold };

// Candidate files for each face, first existing one wins (the fonts of the baked tree too).
const std::vector<std::string>& FontFiles(face f);

// Adds the outline of utf8 to the current path. (x, y) is the baseline point selected by
// align (0 left, 0.5 centre, 1 right); size is the em size in world units. False when no font.
bool TextPath(canvas& c, face f, const std::string& utf8, double x, double y, double size, double align = 0);
double TextWidth(face f, const std::string& utf8, double size);
// Height of capitals above the baseline, as a fraction of the em size.
double CapHeight(face f);

}  // namespace bake
