/*
 * Loads records keyed by id and checks the records, their order and the diagnostics. The text is
 * parsed first, then each key's object fills a record through Describe, and Validate can still
 * report and repair values after that. Two outcomes are kept apart: a file that can't be used
 * gives loaded as false and no records, while a bad field or entry is reported and the remaining
 * records are kept.
 */
#include "engine/data/Records.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using eng::data::Diagnostic;
using eng::data::ReadContext;
using eng::data::Severity;

struct PriceData {
    // Not listed in Describe: the loader fills it from the record's key.
    std::string id;
    int price = 0;
    std::vector<int> levels;
    std::vector<float> weights;

    template <class V>
    void Describe(V& v)
    {
        v("price", price);
        v("levels", levels);
        v("weights", weights);
    }

    // Runs once the fields are read, so it can compare them with each other. It reports through
    // the context, which adds source and record, and then puts a usable value in place so the
    // record can be kept.
    void Validate(ReadContext& context)
    {
        if (price < 0) {
            context.Error("price", fmt::format("must not be negative, got {}", price));
            price = PriceData{}.price;
        }
        if (weights.size() != levels.size()) {
            context.Error("weights", fmt::format("has {} entries for {} levels", weights.size(), levels.size()));
            // Replaces the entries that were read too: one weight for two levels becomes two
            // zeros.
            weights.assign(levels.size(), 0.0f);
        }
    }
};

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name keeps the folders of tests running at the same time apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("records_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder_ / name;
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the path is returned. Binary mode keeps line ends as given, and an existing file
        // is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder_;
};

std::vector<std::string> Ids(const std::vector<PriceData>& records)
{
    std::vector<std::string> ids;
    for (const PriceData& record : records) {
        ids.push_back(record.id);
    }
    return ids;
}

TEST_F(RecordsTest, GivesTheRecordsInFileOrderWithTheirIds)
{
    // The ids aren't in alphabetical order, so a parser that sorts its keys would fail the
    // comparison.
    const auto path = Write("prices.json", R"({
        "wood":  {"price": 5, "levels": [1, 2], "weights": [0.5, 0.5]},
        "money": {},
        "apple": {"price": 1}
    })");

    const auto set = eng::data::LoadRecords<PriceData>(path);

    EXPECT_TRUE(set.loaded);
    EXPECT_TRUE(set.diagnostics.Empty());
    EXPECT_EQ(Ids(set.records), (std::vector<std::string>{"wood", "money", "apple"}));
    EXPECT_EQ(set.records[0].levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(set.records[1].price, 0);
    EXPECT_EQ(set.records[2].price, 1);
}

TEST_F(RecordsTest, NamesFileRecordAndFieldOfABadValueAndKeepsTheRecord)
{
    // A wrong type and an unknown key leave "wood" in the set, while "stone", which is not an
    // object, is left out.
    const auto path = Write("prices.json", R"({"wood": {"price": "cheap", "levles": []}, "stone": 7, "gem": {}})");

    const auto set = eng::data::LoadRecords<PriceData>(path);

    EXPECT_TRUE(set.loaded);
    EXPECT_EQ(Ids(set.records), (std::vector<std::string>{"wood", "gem"}));  // "stone" is not a record
    EXPECT_EQ(set.records[0].price, 0);
    const std::vector<Diagnostic>& items = set.diagnostics.Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].ToString(), path.string() + ": wood: price: expected an integer, got \"cheap\"");
    EXPECT_EQ(items[1].severity, Severity::Warning);
    EXPECT_EQ(items[1].where.field, "levles");
    EXPECT_EQ(items[2].ToString(), path.string() + ": stone: expected an object, got 7");
}

TEST_F(RecordsTest, AValidateErrorNamesTheRecordAndField)
{
    const auto path = Write("prices.json", R"({"ok": {"price": 3}, "bad": {"price": -2, "levels": [1, 2],
        "weights": [1]}})");

    const auto set = eng::data::LoadRecords<PriceData>(path);

    ASSERT_EQ(set.records.size(), 2u);
    const std::vector<Diagnostic>& items = set.diagnostics.Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ToString(), path.string() + ": bad: price: must not be negative, got -2");
    EXPECT_EQ(items[1].ToString(), path.string() + ": bad: weights: has 1 entries for 2 levels");
    EXPECT_EQ(set.records[1].price, 0);
    EXPECT_EQ(set.records[1].weights.size(), 2u);
}

TEST_F(RecordsTest, AnUnusableFileIsAnErrorNamingItAndGivesNoRecords)
{
    struct Row {
        const char* text;
        const char* reason;
    };
    const std::vector<Row> rows = {
        {"", "not valid JSON"},
        {R"({"wood": {"price": 5}, "money": {"pri)", "not valid JSON"},
        {R"({"wood": {"price": 5},)", "not valid JSON"},
        {R"([{"price": 5}])", "expected an object of records keyed by id, got an array"},
        {"5", "expected an object of records keyed by id, got 5"},
        {R"({"a": {"levels": [[[[1]]]]}})", "nested deeper than 4 levels"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const auto path = Write("prices.json", row.text);

        // The last row nests two objects and four arrays, 6 levels against a limit of 4; an
        // ordinary record with a list needs 3.
        const auto set = eng::data::LoadRecords<PriceData>(path, eng::data::JsonLimits{.maxDepth = 4});

        // The truncated rows hold a complete "wood" record, which is still not handed out.
        EXPECT_FALSE(set.loaded);
        EXPECT_TRUE(set.records.empty());
        ASSERT_EQ(set.diagnostics.Items().size(), 1u);
        const Diagnostic& error = set.diagnostics.Items()[0];
        EXPECT_EQ(error.where.source, path.string());
        EXPECT_NE(error.message.find(row.reason), std::string::npos) << error.message;
    }
}

TEST_F(RecordsTest, AMissingFileIsAnErrorNamingIt)
{
    const auto path = folder_ / "nowhere.json";
    const auto set = eng::data::LoadRecords<PriceData>(path);

    EXPECT_FALSE(set.loaded);
    EXPECT_TRUE(set.records.empty());
    ASSERT_EQ(set.diagnostics.ErrorCount(), 1);
    // With no record or field involved, the text holds just the path and the reason.
    EXPECT_EQ(set.diagnostics.Items()[0].ToString(), path.string() + ": no such file");
}

TEST_F(RecordsTest, ARepeatedIdIsAnErrorBecauseTheEarlierRecordIsLost)
{
    const auto set =
        eng::data::ParseRecords<PriceData>(R"({"wood": {"price": 1}, "gem": {}, "wood": {"price": 2}})", "prices.json");

    EXPECT_EQ(Ids(set.records), (std::vector<std::string>{"wood", "gem"}));
    // The later record's value wins but stays at the earlier one's place, before "gem".
    EXPECT_EQ(set.records[0].price, 2);
    ASSERT_EQ(set.diagnostics.ErrorCount(), 1);
    EXPECT_EQ(set.diagnostics.Items()[0].where.object, "wood");
}

}  // namespace
