#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Where the baked atlas pages hold each small picture (`<assets>/atlas/table.json`, written by the
// bake): the page's file and size and the picture's rectangle on it, in pixels from the top left.
struct atlas_place {
  std::string pageFile;
  int pageWidth = 0, pageHeight = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

class atlas_table {
 public:
  // An absent table is an empty one (a tree baked without pages draws each picture's own file);
  // a table that cannot be read says so in one line and is empty; entries that do not fit their
  // page are left out, one line each.
  void Load(const std::filesystem::path& assetDir);
  const atlas_place* Find(const std::string& path) const;
  // The names of the pictures directly in `folder` ("00", "01", ...), in name order.
  std::vector<std::string> NamesIn(const std::string& folder) const;
  bool empty() const { return places_.empty(); }

 private:
  std::map<std::string, atlas_place> places_;
};
