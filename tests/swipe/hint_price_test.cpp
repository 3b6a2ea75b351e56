// The hint's price file: the shipped one is valid, and a bad one is refused with the field named, so that
// no price (and no free hint) comes from a slip in the file.
#include "swipe/hint_price.h"

#include <gtest/gtest.h>

TEST(HintPrice, TheShippedFileIsValid) {
    const Game::HintPriceLoad load = Game::loadHintPrice(std::filesystem::path(HX_SOURCE_ASSETS) / "config/hint.json");
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_GT(load.price, 0);
}

TEST(HintPrice, BadContentIsRefusedWithThePlaceNamed) {
    struct Case {
        const char* text;
        const char* message; // empty: accepted
        int price;
    };
    const Case cases[] = {
        {R"({"price": 1})", "", 1},
        {R"({"price": 100000})", "", 100000},
        {R"({"price": 0})", "field 'price'", -1},
        {R"({"price": -5})", "field 'price'", -1},
        {R"({"price": 100001})", "field 'price'", -1},
        {R"({"price": 2.5})", "field 'price'", -1},
        {R"({"price": "25"})", "field 'price'", -1},
        {R"({})", "'price'", -1},
        {R"({"price": 25, "prize": 3})", "prize", -1},
        {R"([25])", "hint.json", -1},
        {"{\"price\": ", "hint.json", -1},
    };
    for (const Case& c : cases) {
        auto reader = engine::DataReader::fromText(c.text, "hint.json");
        const Game::HintPriceLoad load = Game::readHintPrice(reader);
        EXPECT_EQ(load.price, c.price) << c.text;
        if (*c.message == 0) {
            EXPECT_TRUE(load.ok()) << c.text << ": " << load.error;
        } else {
            EXPECT_NE(load.error.find(c.message), std::string::npos) << c.text << ": " << load.error;
        }
    }
}
