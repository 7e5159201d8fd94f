#pragma once
#include <string>
#include <vector>

// One line on standard error, prefixed with the program's name. Content and I/O problems are
// reported here once; the game's own logic never logs.
void LogLine(const std::string& line);
// `text` with control bytes written out (\n, \x1b): a name echoed in a line cannot break it.
std::string OneLine(const std::string& text);
// Lines logged so far (tests read them); capped so a long run cannot grow it without bound.
const std::vector<std::string>& LoggedLines();
void ClearLoggedLines();
