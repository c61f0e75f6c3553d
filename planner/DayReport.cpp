/*
 * Gathers the open day, or a range of days, into a DayReport and draws that report on a paged
 * device. plannerDayReport does the reading from the database and turns query rows into
 * ReportTables of ready-made text; paintDayReport works from the finished report alone, so a
 * printer and a PDF get the same content. Pages does the layout with one vertical cursor: each
 * block first asks room for its height, which may begin a new page, and then takes that height.
 * writeDayReportPdf sets up an A4 writer and hands it to paintDayReport.
 */
#include "DayReport.h"

#include "EnergyRequirement.h"
#include "IntakeBars.h"

#include "data/Connection.h"
#include "data/Diary.h"
#include "data/Queries.h"
#include "ui/ValueText.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace planner {

namespace {

// Returns the rows in the statement's order, each with its values in the order of names. The names
// are filled before the first step, so they are there even when the query gives no rows.
std::vector<std::vector<data::Value>> readRows(data::Connection& connection, const data::Query& query,
                                               std::vector<std::string>& names) {
    data::Statement statement = data::prepare(connection, query);
    std::vector<std::vector<data::Value>> rows;
    names.clear();
    for (int c = 0; c < statement.columnCount(); ++c)
        names.push_back(statement.columnName(c));
    while (statement.step()) {
        std::vector<data::Value> row;
        for (int c = 0; c < statement.columnCount(); ++c) {
            // Texts are copied out of the statement's memory into the default resource.
            const data::Value value = statement.column(c);
            row.push_back(value.type() == data::Value::Type::Text ? data::Value(value.toText()) : value);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives -1 for a field the query does not return; callers test for it before they index a row.
int fieldOf(const std::vector<std::string>& names, const std::string& field) {
    const auto found = std::find(names.begin(), names.end(), field);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// Picks the query's values by field name, so the order of the report's columns need not be that of
// the query. A column whose field is not in the result keeps its place with empty cells. Columns
// past the end of weights get weight 0 and are sized by their text; fields named in readable have
// their numbers rounded for reading.
ReportTable tableOf(data::Connection& connection, const data::Query& query, const data::Columns& columns,
                    const QString& heading, const std::vector<double>& weights,
                    const std::vector<std::string>& readable = {}) {
    std::vector<std::string> names;
    const auto rows = readRows(connection, query, names);
    ReportTable table;
    table.heading = heading;
    std::vector<int> fields;
    std::vector<bool> rounded;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        table.columns.push_back({QString::fromStdString(columns[c].header),
                                 c < weights.size() ? weights[c] : 0,
                                 columns[c].kind == data::Column::Kind::Number});
        fields.push_back(fieldOf(names, columns[c].field));
        rounded.push_back(std::find(readable.begin(), readable.end(), columns[c].field) != readable.end());
    }
    // These two are looked up in the query's result, not among the columns, so they mark rows
    // whether or not the table shows them.
    const int percent = fieldOf(names, "Percent");
    const int above = fieldOf(names, "Above_UL");
    for (const auto& values : rows) {
        ReportTable::Row row;
        // The number of cells already in the row is the index of the column being filled, which is
        // why a missing field must still add an empty cell: skipping it would shift the lookup in
        // rounded for the rest of the row.
        for (const int field : fields)
            row.cells << (field < 0 ? QString()
                          : rounded[row.cells.size()] && values[field].isNumber()
                              ? ui::readableNumberText(values[field].toDouble())
                              : ui::valueText(values[field]));
        // A percentage that is not a number leaves row.percent empty, and the row is then drawn
        // without a bar, which differs from a bar of 0 %.
        if (percent >= 0 && values[percent].isNumber())
            row.percent = values[percent].toDouble();
        // Being non-null is the mark; the value itself is not looked at.
        row.aboveUl = above >= 0 && !values[above].isNull();
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The day's items under their meals, Breakfast to Snacks, each meal with its subtotal of
// grams and energy (empty where no item of it has a known energy), and the day's total.
ReportTable itemsByMeal(const std::vector<data::diary::Item>& items) {
    ReportTable table;
    table.heading = QStringLiteral("Items");
    table.columns = {{QStringLiteral("Food"), 1, false},
                     {QStringLiteral("Portion"), 0, false},
                     {QStringLiteral("Amount"), 0, true},
                     {QStringLiteral("Grams"), 0, true},
                     {QStringLiteral("Energy (kcal)"), 0, true}};
    table.empty = QStringLiteral("The list holds no items.");
    // The energy stays empty until a first known value arrives, and unknown ones are passed over:
    // items of 200, unknown and 50 kcal sum to 250, while unknown items alone give an empty cell
    // rather than 0.
    struct Sum {
        double grams = 0;
        std::optional<double> energy;
        void add(double moreGrams, std::optional<double> moreEnergy) {
            grams += moreGrams;
            if (moreEnergy)
                energy = energy.value_or(0) + *moreEnergy;
        }
    };
    const auto sumRow = [](const QString& name, const Sum& sum) {
        ReportTable::Row row;
        row.cells << name << QString() << QString() << ui::readableNumberText(sum.grams)
                  << (sum.energy ? ui::readableNumberText(*sum.energy) : QString());
        row.strong = true;
        return row;
    };
    Sum day;
    // The outer loop over the meals sets the order of the groups; within a meal the items keep the
    // order they came in. A meal without items gets neither heading nor subtotal.
    for (const data::diary::Meal meal : data::diary::Meals) {
        std::vector<const data::diary::Item*> eaten;
        for (const data::diary::Item& item : items)
            if (item.meal == meal)
                eaten.push_back(&item);
        if (eaten.empty())
            continue;
        const QString name = QString::fromUtf8(data::diary::mealName(meal));
        ReportTable::Row heading;
        heading.cells << name;
        heading.strong = true;
        // Counts the rows that follow the heading and belong to it: the items and the subtotal, so
        // 4 for a meal of three items. It must change along with the rows pushed below, since
        // Pages::table uses it to keep the group on one page.
        heading.keepWith = eaten.size() + 1;
        table.rows.push_back(std::move(heading));
        Sum sum;
        for (const data::diary::Item* item : eaten) {
            ReportTable::Row row;
            row.cells << QString::fromStdString(item->foodName) << QString::fromStdString(item->portion)
                      << ui::valueText(data::Value(item->amount)) << ui::readableNumberText(item->grams())
                      << (item->energy ? ui::readableNumberText(*item->energy) : QString());
            table.rows.push_back(std::move(row));
            sum.add(item->grams(), item->energy);
        }
        table.rows.push_back(sumRow(name + QStringLiteral(" total"), sum));
        // The day adds up the meals' sums, so a meal with no known energy adds its grams and
        // leaves the day's energy as it was.
        day.add(sum.grams, sum.energy);
    }
    // With no items the table stays without rows, which is what makes Pages::table print the empty
    // text instead of a lone total.
    if (!table.rows.empty())
        table.rows.push_back(sumRow(QStringLiteral("Day total"), day));
    return table;
}

// Searches the displayed columns, so the result is an index into a row's cells, unlike fieldOf,
// whose index is into the query's values. The -1 for no match means no bars when it is used as
// barColumn.
int columnOf(const data::Columns& columns, const std::string& field) {
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const data::Column& column) { return column.field == field; });
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

// The person Daily Intake keeps, or the first group: its code and its name.
std::pair<data::Value, QString> keptPerson(data::Connection& connection) {
    std::vector<std::string> names;
    const auto rows = readRows(connection, data::queries::lifeStages(), names);
    if (rows.empty())
        return {data::Value(), QString()};
    // The first row stands unless a later one carries 1 in its third value; should several carry
    // it, the last of them wins.
    std::size_t kept = 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r][2].toInteger() == 1)
            kept = r;
    return {rows[kept][0], QString::fromStdString(rows[kept][1].toText())};
}

// Lays the report out page by page, top to bottom.
class Pages {
public:
    // The page's size is read once, here, so the device's resolution and page layout must be set
    // before. Neither the device nor the painter is owned, and the painter must be the one
    // painting on that device.
    Pages(QPagedPaintDevice& device, QPainter& painter)
        : m_device(device)
        , m_painter(painter)
        , m_width(device.width())
        , m_height(device.height()) {}

    double width() const { return m_width; }
    double line() const { return QFontMetricsF(m_painter.font()).height(); }

    // Room for height below the cursor, on a new page when this one has too little.
    // True when a page was begun.
    bool room(double height) {
        // At the top of a page the answer is no, however tall the block: a new page would offer no
        // more room and only leave a blank one behind.
        if (m_y + height <= m_height || m_y == 0)
            return false;
        m_device.newPage();
        m_y = 0;
        return true;
    }
    // Moves the cursor without looking at the page's end; a caller that must not run over it calls
    // room first.
    double take(double height) {
        const double top = m_y;
        m_y += height;
        return top;
    }

    void text(const QString& text, double points, bool bold = false, double after = 0.3) {
        QFont font = m_painter.font();
        font.setPointSizeF(points);
        font.setBold(bold);
        m_painter.save();
        m_painter.setFont(font);
        // Measured with the wanted font already set and in a rectangle of practically endless
        // height, so the bounds are those of the wrapped text.
        const QRectF bounds = m_painter.boundingRect(QRectF(0, 0, m_width, 1e6), Qt::TextWordWrap, text);
        room(bounds.height());
        // The gap after the text is a share of the line height in this text's own font, since the
        // caller's font is restored only later. The gap is not part of what room was asked for, so
        // it alone never starts a page.
        const double top = take(bounds.height() + after * line());
        m_painter.drawText(QRectF(0, top, m_width, bounds.height()), Qt::TextWordWrap, text);
        m_painter.restore();
    }

    // The columns' left edges and widths: each column of weight 0 as wide as its widest
    // text (up to a third of the page, where it wraps), the others sharing what is left by
    // their weights. The head's texts are measured in bold.
    void columnsOf(const ReportTable& table, double pad, std::vector<double>& lefts,
                   std::vector<double>& widths) {
        QFont bold = m_painter.font();
        bold.setBold(true);
        const QFontMetricsF plain(m_painter.font());
        const QFontMetricsF heads(bold);
        const std::size_t count = table.columns.size();
        widths.assign(count, 0);
        double fixed = 0;
        double weights = 0;
        for (std::size_t c = 0; c < count; ++c) {
            const ReportTable::Column& column = table.columns[c];
            if (column.weight > 0) {
                weights += column.weight;
                continue;
            }
            // The header counts as well as the cells, and strong rows are measured in bold, as
            // they are drawn; measured plain, their text could come out wider than the column.
            double widest = heads.horizontalAdvance(column.header);
            for (const ReportTable::Row& row : table.rows)
                if (c < static_cast<std::size_t>(row.cells.size()))
                    widest = std::max(widest, (row.strong ? heads : plain).horizontalAdvance(row.cells[c]));
            // A text column wraps past a quarter of the page, so the weighted ones (the names) keep
            // their room.
            widths[c] = std::min(widest + 2 * pad + 1, column.number ? m_width / 3 : m_width / 4);
            fixed += widths[c];
        }
        // The weighted columns keep at least a third of the page between them.
        const double least = weights > 0 ? m_width / 3 : 0;
        // Shrinks the text-sized columns in proportion. On a width of 900 with weighted columns,
        // 300 is reserved for those; fixed columns of 800 in sum are scaled by 600 / 800 to 600,
        // and rest below comes to 300.
        if (fixed > m_width - least)
            for (std::size_t c = 0; c < count; ++c)
                if (table.columns[c].weight <= 0)
                    widths[c] *= (m_width - least) / fixed;
        const double rest = std::max(0.0, m_width - std::min(fixed, m_width - least));
        lefts.assign(count, 0);
        double x = 0;
        for (std::size_t c = 0; c < count; ++c) {
            // Dividing is sound here because a column with a positive weight has made the sum
            // positive too.
            if (table.columns[c].weight > 0)
                widths[c] = rest * table.columns[c].weight / weights;
            lefts[c] = x;
            x += widths[c];
        }
    }

    void table(const ReportTable& table) {
        const double pad = line() * 0.25;
        std::vector<double> lefts, widths;
        columnsOf(table, pad, lefts, widths);
        const auto cellRect = [&](std::size_t c, double top, double height) {
            return QRectF(lefts[c] + pad, top, widths[c] - 2 * pad, height);
        };
        const auto alignment = [&](std::size_t c) {
            return (table.columns[c].number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                   Qt::TextWordWrap;
        };
        // Measures with the font the painter has at the time, so bold rows need the bold font set
        // before the call. A row may have fewer cells than the table has columns, as a meal's
        // heading does, and is at least one line high.
        const auto rowHeight = [&](const QStringList& cells, QPainter& painter) {
            double height = line();
            for (std::size_t c = 0; c < table.columns.size() && c < static_cast<std::size_t>(cells.size());
                 ++c)
                height = std::max(height,
                                  painter.boundingRect(cellRect(c, 0, 1e6), alignment(c), cells[c]).height());
            return height + 2 * pad;
        };
        QStringList headers;
        for (const ReportTable::Column& column : table.columns)
            headers << column.header;

        QFont bold = m_painter.font();
        bold.setBold(true);
        const auto heightOf = [&](const ReportTable::Row& row) {
            m_painter.save();
            if (row.strong)
                m_painter.setFont(bold);
            const double height = rowHeight(row.cells, m_painter);
            m_painter.restore();
            return height;
        };
        m_painter.save();
        m_painter.setFont(bold);
        const double headHeight = rowHeight(headers, m_painter);
        m_painter.restore();
        // Draws at the cursor without asking for room. Its callers have just made sure of it,
        // either through the check before the table's heading or by beginning a new page.
        const auto head = [&] {
            m_painter.save();
            m_painter.setFont(bold);
            const double top = take(headHeight);
            m_painter.fillRect(QRectF(0, top, m_width, headHeight), QColor(230, 230, 230));
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                m_painter.drawText(cellRect(c, top, headHeight), alignment(c), headers[c]);
            m_painter.drawLine(QPointF(0, top + headHeight), QPointF(m_width, top + headHeight));
            m_painter.restore();
        };

        // Every bar on one scale, with room for the widest percentage and at least five digits.
        double numberRoom = QFontMetricsF(m_painter.font()).horizontalAdvance(QStringLiteral("00000"));
        if (table.barColumn >= 0)
            for (const ReportTable::Row& row : table.rows)
                if (table.barColumn < row.cells.size())
                    numberRoom = std::max(
                        numberRoom,
                        QFontMetricsF(m_painter.font()).horizontalAdvance(row.cells[table.barColumn]));
        numberRoom += pad;

        // The heading stays with the head and the first row.
        const double firstRow = table.rows.empty() ? line() : heightOf(table.rows.front());
        // One and a half lines stand for the heading: 11 points with a gap of 0.2 come to about
        // 13.2, against 13.5 for 1.5 lines of the 9 point base font. A much larger heading or gap
        // would need more here, or the head could part from its heading.
        room(1.5 * line() + headHeight + firstRow);
        text(table.heading, 11, true, 0.2);
        if (table.rows.empty()) {
            text(table.empty, m_painter.font().pointSizeF());
            take(line());
            return;
        }
        head();
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const ReportTable::Row& row = table.rows[r];
            double height = heightOf(row);
            if (row.keepWith > 0) {
                // A group begins on the next page when it would fit there whole but not here.
                double group = height;
                // Stops at the table's last row too, so a keepWith that counts too many rows does
                // no harm.
                for (std::size_t g = r + 1; g < table.rows.size() && g <= r + row.keepWith; ++g)
                    group += heightOf(table.rows[g]);
                // Otherwise it begins here, but never as a lone heading at the page's foot.
                const double start = height + heightOf(table.rows[std::min(r + 1, table.rows.size() - 1)]);
                const bool fitsHere = m_y + group <= m_height;
                const bool fitsOnOne = headHeight + group <= m_height;
                // Asking for a whole page's height begins a new one unless the cursor is already
                // at the top. On a page 1000 high with the cursor at 800 and a head of 40, a group
                // of 300 moves on, as 1100 is too much here but 340 fits there. A group of 1200
                // fits nowhere, so it starts here if its heading and next row do, and is split by
                // the row check below.
                if (((!fitsHere && fitsOnOne) || m_y + start > m_height) && room(m_height))
                    head();
            }
            // Each page the table runs on to begins with the column heads again.
            if (room(height))
                head();
            const double top = take(height);
            m_painter.save();
            if (row.strong)
                m_painter.setFont(bold);
            // The upper level's tint goes before the grey of a strong row. It is mostly
            // transparent, and it is painted first so that the bar and the texts lie on top.
            if (row.aboveUl) {
                QColor tint = IntakeBars::AboveUl;
                tint.setAlpha(60);
                m_painter.fillRect(QRectF(0, top, m_width, height), tint);
            } else if (row.strong) {
                m_painter.fillRect(QRectF(0, top, m_width, height), QColor(245, 245, 245));
            }
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                QRectF cell = cellRect(c, top, height);
                if (static_cast<int>(c) == table.barColumn) {
                    // The bar at the left, full at 100 % and beyond, its number at the right.

                    const QRectF track(cell.left(), top + pad * 1.5,
                                       std::max(0.0, cell.width() - numberRoom - pad), height - 3 * pad);
                    // A row without a percentage gets no frame either, so it cannot be taken for
                    // one at zero.
                    if (row.percent) {
                        // 40 % fills 0.4 of the track, and 250 % fills it just as 100 % does; the
                        // exact figure is left to the number beside it.
                        const double share = std::clamp(*row.percent, 0.0, 100.0) / 100;
                        // The upper level is tested first, so a row above it takes that colour
                        // whatever its percentage.
                        const QColor colour = row.aboveUl           ? IntakeBars::AboveUl
                                              : *row.percent >= 100 ? IntakeBars::ReferenceMet
                                                                    : IntakeBars::BelowReference;
                        m_painter.fillRect(
                            QRectF(track.left(), track.top(), track.width() * share, track.height()), colour);
                        // The frame's pen is undone at once, otherwise the number would be written
                        // in the bar's colour.
                        m_painter.save();
                        m_painter.setPen(colour.darker(130));
                        m_painter.drawRect(track);
                        m_painter.restore();
                    }
                }
                // Short rows, such as a meal's heading, simply leave their remaining columns
                // blank.
                if (c < static_cast<std::size_t>(row.cells.size()))
                    m_painter.drawText(
                        cell,
                        alignment(c) |
                            (static_cast<int>(c) == table.barColumn ? Qt::AlignRight : Qt::Alignment()),
                        row.cells[c]);
            }
            m_painter.restore();
            m_painter.save();
            m_painter.setPen(QColor(200, 200, 200));
            m_painter.drawLine(QPointF(0, top + height), QPointF(m_width, top + height));
            m_painter.restore();
        }
        // An empty line parts this table from the next block. It may carry the cursor past the
        // page's end, in which case the next call of room begins a new page.
        take(line());
    }

    // Asks for the heading and the drawing together, so that they are not split between two pages.
    // The height comes from energySplitHeight with the current font, the one the drawing is then
    // painted with.
    void energySplit(const EnergySplit& split) {
        const double height = energySplitHeight(QFontMetricsF(m_painter.font()));
        room(1.5 * line() + height);
        text(QStringLiteral("Energy split"), 11, true, 0.2);
        const double top = take(height);
        paintEnergySplit(m_painter, QRectF(0, top, m_width, height), split);
    }

private:
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    double m_width;
    double m_height;
    // Zero means that nothing has been placed on this page yet, and room relies on that.
    double m_y = 0;
};

} // namespace

// Reads everything the report needs, so that painting needs no connection. Without a range the
// items are those of the diary's open day; with one, each day that holds items gets its own table,
// while the totals, intakes and energy split are averages per day.
DayReport plannerDayReport(data::Connection& connection, const QString& title, const QDate& today,
                           const std::optional<DayRange>& range) {
    DayReport report;
    report.title = title;
    // The given date stands only if the diary's open day cannot be read as an ISO date.
    report.date = today;
    const auto [person, personName] = keptPerson(connection);
    report.person = personName;
    const std::string day = data::diary::openDay(connection);
    const QDate open = QDate::fromString(QString::fromStdString(day), Qt::ISODate);
    if (open.isValid())
        report.date = open;
    std::vector<ReportTable> days;
    if (range) {
        const QString note = range->note();
        report.period = note.isEmpty() ? range->heading() : range->heading() + QLatin1Char('\n') + note;
        const data::queries::DayRange iso = range->days();
        // The days come from the same diary query that countDays uses, so days without items get
        // no table here and are spoken of in the note alone.
        for (const std::string& each : data::diary::daysWithItems(connection, iso.first, iso.last)) {
            days.push_back(itemsByMeal(data::diary::dayItems(connection, each)));
            days.back().heading = QStringLiteral("Items of ") +
                                  dateText(QDate::fromString(QString::fromStdString(each), Qt::ISODate));
        }
    } else {
        days.push_back(itemsByMeal(data::diary::dayItems(connection, day)));
    }
    // The single weight lets the first column take all the width that the others leave.
    ReportTable totals = tableOf(
        connection, overRange(data::queries::plannerTotals(), range), data::queries::plannerTotalsColumns(),
        range ? QStringLiteral("Nutrient totals, average per day") : QStringLiteral("Nutrient totals"), {1});
    // Replaces the header of whichever column comes last, so the unit must remain the last of the
    // totals' columns.
    totals.columns.back().header = QStringLiteral("Unit");
    totals.empty = QStringLiteral("No nutrient amounts are known for the items.");
    // The first and sixth columns share the free width as 1.5 to 1, which is 60 % for the one and
    // 40 % for the other; the four between them are as wide as their texts. The weights go by
    // position and must follow any change in the order of the columns.
    ReportTable intake =
        tableOf(connection, overRange(dailyIntakeWithEnergy(connection, person, EnergyRowFor::Report), range),
                data::queries::dailyIntakeColumns(), QStringLiteral("Daily Intake for ") + personName,
                {1.5, 0, 0, 0, 0, 1}, {"Total", "Reference", "UL"});
    // As the window shows them: numbers to be read at a glance, the percentages as bars.
    intake.barColumn = columnOf(data::queries::dailyIntakeColumns(), "Percent");
    intake.empty = QStringLiteral("None of the totals has a reference intake.");
    // The order of the tables here is their order on paper: items, totals, intakes, with the
    // energy split painted last.
    report.tables = std::move(days);
    report.tables.push_back(std::move(totals));
    report.tables.push_back(std::move(intake));
    report.split = plannerEnergySplit(connection, range);
    return report;
}

void paintDayReport(QPagedPaintDevice& device, const DayReport& report) {
    QPainter painter(&device);
    // A printer that cannot start (no longer there, a file it may not write) leaves the
    // painter inactive: nothing would be printed, so the user is told.
    if (!painter.isActive())
        throw std::runtime_error("The report could not be started on the printer or file chosen.");
    // This is the base font for the tables, and their padding, row heights and gaps all derive
    // from its line height. It has to be set before the first page is laid out.
    QFont font = painter.font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    painter.setFont(font);
    Pages pages(device, painter);
    pages.text(report.title, 16, true, 0.1);
    // An empty period marks the report of a single day, which shows its date instead. Otherwise
    // the heading and the note on days left out were joined by a line break and are printed as
    // separate lines.
    if (report.period.isEmpty())
        pages.text(QLocale().toString(report.date, QLocale::LongFormat), 10, false, 0.1);
    else
        for (const QString& line : report.period.split(QLatin1Char('\n')))
            pages.text(line, 10, false, 0.1);
    pages.text(QStringLiteral("Person: ") + report.person, 10, false, 1);
    for (const ReportTable& table : report.tables)
        pages.table(table);
    pages.energySplit(report.split);
}

// A writer on which painting cannot start shows as the exception from paintDayReport, not as a
// false result.
bool writeDayReportPdf(QIODevice& file, const DayReport& report) {
    QPdfWriter writer(&file);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Nutridex"));
    // Resolution and layout come before painting, because Pages takes its measures from them: 180
    // by 267 mm inside the margins, at 300 dots per inch, is about 2126 by 3154 units.
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    paintDayReport(writer, report);
    return true;
}

} // namespace planner
