// The fewest swipes that clear each swipe level, as the level tool's solver proved them, kept in
// best_swipes.json beside the level files, and the stars a win earns against them.
#pragma once

#include <string>
#include <vector>

namespace content {

inline constexpr const char* kBestSwipesFileName = "best_swipes.json";

struct BestSwipesLoad {
    std::vector<int> best; // by level index
    std::string error;     // "FILE: field 'best[3]': ..." when the file is bad
    bool ok() const { return error.empty(); }
};

BestSwipesLoad parseBestSwipes(const std::string& text, const std::string& fileName);
BestSwipesLoad loadBestSwipes(const std::string& path);
std::string writeBestSwipes(const std::vector<int>& best);

// Three stars for the best, two for a little more (a third more, at least one swipe), else one.
// No best known (0 or less) gives three.
int starsForSwipes(int swipes, int best);

} // namespace content
