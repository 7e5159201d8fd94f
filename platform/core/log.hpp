#pragma once
#include <string>
#include <vector>

// One line on standard error, prefixed with the program's name. Content and I/O problems are
// reported here once; the game's own logic never logs.
void LogLine(const std::string& line);
// Lines logged so far (tests read them); capped so a long run cannot grow it without bound.
const std::vector<std::string>& LoggedLines();
void ClearLoggedLines();
