// Fonts: a bold display face and a readable text face, copied from Debian's font packages.
#include "catalogue.hpp"
#include "text.hpp"

namespace bake {

void AddFonts(catalogue& cat) {
  cat.Family("fonts");
  cat.Font("fonts/display", FontFiles(face::display));
  cat.Font("fonts/text", FontFiles(face::text));
}

}  // namespace bake
