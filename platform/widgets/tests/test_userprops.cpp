// Every input box hands its value over through its user property, the way a
// form binder reads and writes it: values and Null go round unchanged, and
// the property is the one Qt reports as the widget's user property.

#include <testsupport/app_environment.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/variantconv.h>

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kd::widgets;

namespace {

// Goes through the meta-object, so the tests need neither the widget's class nor the property's
// name to reach the value.
QVariant readUser(QWidget* w) { return w->metaObject()->userProperty().read(w); }
bool writeUser(QWidget* w, const QVariant& v) { return w->metaObject()->userProperty().write(w, v); }

// make returns a new widget that nobody owns yet; the loop below takes it over. value and expected
// are separate because some boxes normalise what they are given.
struct BoxCase {
    const char* name;
    std::function<QWidget*()> make;
    dao::Variant value;     // written through the property
    dao::Variant expected;  // read back
    QString shown;          // the box's text after the write
};

}  // namespace

TEST(UserProperty, EveryBoxRoundTripsItsValueAndNull)
{
    kd::test::ensureApp();
    const dao::Date d = dao::Date::fromYmd(2026, 3, 31);
    // A time is a fraction of a day: 14:05 is 50,700 seconds, and 50,700 / 86,400 is about 0.5868.
    // The divisor must stay a double, or integer division would give 0.
    const dao::Date t = dao::Date::fromSerial((14 * 3600 + 5 * 60) / 86400.0);
    // Currency counts ten-thousandths: 0.5 is 5,000 units. So 123,456,789 units are 12,345.6789; a
    // box of two decimals shows 12,345.68 and reads back 123,456,800 units, the rounded amount and
    // not the one written. A date box likewise drops the 10:00 that comes with its date.
    const std::vector<BoxCase> cases{
        {"int", [] { return new IntBox; }, dao::Variant(2000000000LL), dao::Variant(2000000000LL), "2000000000"},
        {"int from text", [] { return new IntBox; }, dao::Variant("42"), dao::Variant(42LL), "42"},
        {"int null", [] { return new IntBox; }, dao::Null, dao::Null, ""},
        {"money", [] { return new RealBox; }, dao::Variant(dao::Currency::fromUnits(123456789)),
         dao::Variant(dao::Currency::fromUnits(123456800)), "12,345.68"},  // shown to the box's 2 decimals
        {"money of 4 decimals",
         [] {
             auto* b = new RealBox;
             b->setDecimals(4);
             return b;
         },
         dao::Variant(dao::Currency::fromUnits(123456789)), dao::Variant(dao::Currency::fromUnits(123456789)),
         "12,345.6789"},
        {"money from a double", [] { return new RealBox; }, dao::Variant(0.5), dao::Variant(dao::Currency::fromUnits(5000)),
         "0.50"},
        {"money zero", [] { return new RealBox; }, dao::Variant(dao::Currency()), dao::Variant(dao::Currency()), "0.00"},
        {"money null", [] { return new RealBox; }, dao::Null, dao::Null, ""},
        {"date", [] { return new DateBox; }, dao::Variant(d), dao::Variant(d), "31/03/2026"},
        {"date from text", [] { return new DateBox; }, dao::Variant("310326"), dao::Variant(d), "31/03/2026"},
        {"date with a time", [] { return new DateBox; },
         dao::Variant(dao::Date::fromYmdHms(2026, 3, 31, 10, 0, 0)), dao::Variant(d), "31/03/2026"},
        {"date null", [] { return new DateBox; }, dao::Null, dao::Null, ""},
        {"time", [] { return new TimeBox; }, dao::Variant(t), dao::Variant(t), "14:05"},
        {"time null", [] { return new TimeBox; }, dao::Null, dao::Null, ""},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Owns the box for one round, so it is destroyed even when an ASSERT leaves the test
        // early.
        std::unique_ptr<QWidget> w(c.make());
        auto* box = qobject_cast<TypedBox*>(w.get());
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(w->metaObject()->userProperty().name(), "entry");
        box->setText("9");  // something to be replaced, Null included
        // Attached after setText, so the count below covers the property write alone.
        QSignalSpy changed(box, &TypedBox::entryChanged);
        ASSERT_TRUE(writeUser(w.get(), toQVariant(c.value)));
        EXPECT_EQ(box->text(), c.shown);
        // One signal, for Null as well: a write that cleared the text and then set it, signalling
        // both times, would give 2.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(fromQVariant(readUser(w.get())), c.expected);
    }
}

// Text that is no date is kept and read back as text, so a check can refuse it.
TEST(UserProperty, DateBoxKeepsTextThatIsNoDate)
{
    kd::test::ensureApp();
    DateBox b;
    // The text has the shape of a date, but February has no 31st; it must not turn into Null or
    // roll over into March.
    b.setText("31/02/2026");
    EXPECT_EQ(fromQVariant(readUser(&b)), dao::Variant("31/02/2026"));
}

TEST(UserProperty, ComboCodeIsItsUserProperty)
{
    kd::test::ensureApp();
    // Declared before the database and the combo, so it is destroyed after them and the directory
    // outlives the objects that use its file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.createDatabase(dir.filePath("codes.qdw").toStdString());
    auto def = db.createTableDef("Codes");
    def.appendField(def.createField("Code", dao::DataType::Long));
    def.appendField(def.createField("Name", dao::DataType::Text, 20));
    db.appendTableDef(def);
    db.execute("INSERT INTO Codes (Code, Name) VALUES (3, 'Three'), (7, 'Seven     ')");  // a fixed-width name
    QDBCombo c;
    c.CodeField = "Code";
    c.NameField = "Name";
    c.setRecordSource(db.openRecordset("SELECT * FROM Codes", dao::RecordsetType::Snapshot));
    EXPECT_STREQ(c.metaObject()->userProperty().name(), "code");
    EXPECT_FALSE(readUser(&c).isValid());  // nothing chosen: Null

    QSignalSpy changed(&c, &QDBCombo::codeChanged);
    ASSERT_TRUE(writeUser(&c, toQVariant(dao::Variant(7))));
    EXPECT_EQ(c.text().trimmed(), "Seven");
    EXPECT_EQ(fromQVariant(readUser(&c)).toLong(), 7);
    // A lower bound, unlike the exact count for the boxes: how many signals one choice sends is
    // left open.
    EXPECT_GE(changed.count(), 1);
    // Code 7 is still chosen here, so an unknown code has to clear both text and value; keeping
    // "Seven" would fail.
    writeUser(&c, toQVariant(dao::Variant(99)));  // no such code
    EXPECT_EQ(c.text(), "");
    EXPECT_TRUE(fromQVariant(readUser(&c)).isNull());
    // The combo is already Null after code 99. Choosing 3 first gives the Null write something to
    // clear.
    writeUser(&c, toQVariant(dao::Variant(3)));
    writeUser(&c, QVariant());
    EXPECT_TRUE(fromQVariant(readUser(&c)).isNull());
    // The combo is still alive when the database closes, so it lets go of the recordset first.
    c.setRecordSource({});
    db.close();
}

TEST(VariantConversion, EveryKindCrossesBothWays)
{
    // The values sit at awkward spots: 9,000,000,000 does not fit 32 bits, -12,345 units are the
    // negative amount -1.2345, and the bytes hold a 0 in the middle, where a conversion through a
    // C string would stop.
    const std::vector<dao::Variant> values{dao::Variant(true),
                                           dao::Variant(-5),
                                           dao::Variant(9000000000LL),
                                           dao::Variant(2.25),
                                           dao::Variant(dao::Currency::fromUnits(-12345)),
                                           dao::Variant(dao::Date::fromYmdHms(2025, 1, 2, 3, 4, 5)),
                                           dao::Variant("text"),
                                           dao::Variant(dao::Bytes{1, 0, 255})};
    for (const dao::Variant& v : values) {
        SCOPED_TRACE(static_cast<int>(v.type()));
        EXPECT_EQ(fromQVariant(toQVariant(v)), v);
    }
    // Null and Empty both become the invalid QVariant, which comes back as Null. Empty therefore
    // cannot make the round trip and is not in the list above.
    EXPECT_FALSE(toQVariant(dao::Null).isValid());
    EXPECT_FALSE(toQVariant(dao::Empty).isValid());
    EXPECT_TRUE(fromQVariant(QVariant()).isNull());
    EXPECT_EQ(fromQVariant(QVariant(QDate(2024, 2, 29))), dao::Variant(dao::Date::fromYmd(2024, 2, 29)));
}
