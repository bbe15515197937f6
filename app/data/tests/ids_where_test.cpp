// The numbers of a table's rows picked by equal columns: each filter narrows,
// none gives every row, the order is the one asked, and a value that reads
// like SQL is only a value.
#include "creation_fixture.h"

#include <kd/data/ids_where.h>

#include <dao/tabledesc.h>

namespace kd::data::testing {
namespace {

class IdsWhereTest : public CreationTest {
protected:
    void SetUp() override
    {
        CreationTest::SetUp();
        gdbCommon = makeCommon();
        using dao::DataType;
        dao::createTable(gdbCommon, {"Plots",
                                     {dao::Fld("Plot_Id", DataType::Long), dao::Fld("Owner", DataType::Long),
                                      dao::Text("Crop", 20), dao::Fld("Agent", DataType::Long)},
                                     {dao::Idx("O_PLOT", "+Plot_Id", true, true)}});
        // Id, owner, crop, agent.
        const struct {
            int id, owner;
            const char* crop;
            int agent;
        } rows[] = {{4, 7, "Rice", 1}, {2, 7, "Wheat", 2}, {9, 8, "Rice", 1}, {5, 7, "Rice", 1}, {1, 8, "Gram", 2}};
        for (const auto& r : rows)
            gdbCommon.execute("INSERT INTO Plots (Plot_Id, Owner, Crop, Agent) VALUES (?, ?, ?, ?)",
                              dao::opt::FailOnError,
                              {dao::Variant(r.id), dao::Variant(r.owner), dao::Variant(std::string(r.crop)),
                               dao::Variant(r.agent)});
    }
};

TEST_F(IdsWhereTest, EachEqualColumnNarrowsInTheOrderAsked)
{
    using Ids = std::vector<std::int32_t>;
    EXPECT_EQ(idsWhere(gdbCommon, "Plots", "Plot_Id", {}, "Plot_Id"), (Ids{1, 2, 4, 5, 9}));
    EXPECT_EQ(idsWhere(gdbCommon, "Plots", "Plot_Id", {{"Owner", dao::Variant(7)}}, "Plot_Id"), (Ids{2, 4, 5}));
    EXPECT_EQ(idsWhere(gdbCommon, "Plots", "Plot_Id", {{"Owner", dao::Variant(7)}, {"Agent", dao::Variant(1)}},
                       "Plot_Id"),
              (Ids{4, 5}));
    EXPECT_EQ(idsWhere(gdbCommon, "Plots", "Plot_Id", {{"Crop", dao::Variant(std::string("Rice"))}},
                       "Owner DESC, Plot_Id"),
              (Ids{9, 4, 5}));
    EXPECT_TRUE(idsWhere(gdbCommon, "Plots", "Plot_Id", {{"Owner", dao::Variant(3)}}, "Plot_Id").empty());
    // Bound, not written into the statement: no row has this crop.
    EXPECT_TRUE(
        idsWhere(gdbCommon, "Plots", "Plot_Id", {{"Crop", dao::Variant(std::string("x' OR '1' = '1"))}}, "Plot_Id")
            .empty());
}

}  // namespace
}  // namespace kd::data::testing
