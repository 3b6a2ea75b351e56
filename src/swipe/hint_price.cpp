#include "swipe/hint_price.h"

namespace Game {

HintPriceLoad readHintPrice(engine::DataReader& reader) {
    engine::DataNode root = reader.root();
    root.rejectUnknownFields({"price"});
    // A price of 0 would make every hint free, which is a decision for code, not a slip in a file.
    const int price = root.requiredInt("price", 1, kMaxHintPrice);
    if (!reader.ok()) return {-1, reader.error()};
    return {price, {}};
}

HintPriceLoad loadHintPrice(const std::filesystem::path& file) {
    auto reader = engine::DataReader::fromFile(file.string());
    return readHintPrice(reader);
}

} // namespace Game
