/*
 * Reads and writes the JSON list of best swipe counts and rates a win against one of them. Both
 * readers go through read(), and the writer emits the same two fields it requires.
 */
#include "levels/swipe/best_swipes.h"

#include "platform/core/data_reader.h"

#include <algorithm>

namespace content {
namespace {

constexpr size_t kMaxLevels = 10000;

BestSwipesLoad read(engine::DataReader& reader) {
    BestSwipesLoad out;
    engine::DataNode root = reader.root();
    root.rejectUnknownFields({"format", "best"});
    root.requiredInt("format", 1, 1);
    for (engine::DataNode n : root.requiredArray("best", kMaxLevels)) out.best.push_back(n.asInt(1, 1000));
    // An error drops the entries read so far, so a caller never gets a partial list.
    if (!reader.ok()) out = {{}, reader.error()};
    return out;
}

} // namespace

BestSwipesLoad parseBestSwipes(const std::string& text, const std::string& fileName) {
    auto reader = engine::DataReader::fromText(text, fileName);
    return read(reader);
}

BestSwipesLoad loadBestSwipes(const std::string& path) {
    auto reader = engine::DataReader::fromFile(path);
    return read(reader);
}

std::string writeBestSwipes(const std::vector<int>& best) {
    std::string out = "{\n  \"format\": 1,\n  \"best\": [";
    for (size_t i = 0; i < best.size(); ++i) {
        if (i % 20 == 0) out += "\n    ";
        out += std::to_string(best[i]);
        // The twentieth number of a row gets a bare comma, as a line break follows it.
        if (i + 1 < best.size()) out += i % 20 == 19 ? "," : ", ";
    }
    return out + "\n  ]\n}\n";
}

int starsForSwipes(int swipes, int best) {
    if (best <= 0 || swipes <= best) return 3;
    // With best 10 the allowance is 3, so 11 to 13 swipes give two stars and 14 gives one. With
    // best 2 the division gives 0 and the max raises it to 1, so 3 swipes still give two.
    return swipes - best <= std::max(1, best / 3) ? 2 : 1;
}

} // namespace content
