// The reference host's lookup windows. Layer: peers/zamhost.
#include "peers/zamhost/LookupWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <pugixml.hpp>

#include <cstdio>

namespace {

// Answers a lookup request by reading the table it names and returning fields of the row that
// fits. Run leads through it: it checks the window name, has ParseRequest turn the XML values into
// a TLookupRequest, reads the whole table, then lets the user choose in a dialog or, headless, has
// AnswerFor search for a given text. Both ways build the answer with RowAnswer, so its format is
// the same. A request that cannot be parsed or queried ends as a line on stderr and an empty
// answer.
QStringList TabItems(const QString& text)
{
    QStringList items = text.split(u'\t');
    items.removeAll(QString());
    return items;
}

// Names are compared without regard to case, the first match wins, and -1 means the rowset has no
// such column.
int ColumnIndex(const THostRowset& rows, const QString& name)
{
    for (int i = 0; i < rows.Columns.size(); ++i)
        if (rows.Columns.at(i).Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString RowAnswer(const THostRowset& rows, int row, const TLookupRequest& request)
{
    QStringList values;
    const QVariantList& r = rows.Rows.at(row);
    // Without return fields the answer is the row's first column; value(0) gives an empty text
    // even for a row without columns.
    if (request.ReturnFields.isEmpty())
        return r.value(0).toString();
    for (const QString& field : request.ReturnFields) {
        const int column = ColumnIndex(rows, field);
        // An unknown field still adds an empty text, so the other fields keep their places: for A,
        // X, B with X unknown the answer is "a", TAB, TAB, "b".
        values.append(column < 0 ? QString() : r.at(column).toString());
    }
    return values.join(u'\t');
}

void PrintLine(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString OneLine(QString text)
{
    // CR LF goes first; otherwise one line break would turn into two "\n" marks. The CR between
    // several rows also prints as "\n", and the TAB between fields as "\t".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\\n"))
        .replace(u'\r', QLatin1String("\\n"))
        .replace(u'\n', QLatin1String("\\n"))
        .replace(u'\t', QLatin1String("\\t"));
}

QString ChooseInDialog(
    const THostRowset& rows, const TLookupRequest& request, const QString& formName)
{
    QDialog dialog;
    dialog.setWindowTitle(formName + QStringLiteral(" - ") + request.TableName);
    // The layout, the table and the buttons belong to the dialog, which frees them when it leaves
    // the stack.
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(int(rows.Rows.size()), int(rows.Columns.size()), &dialog);
    QStringList headers;
    for (const THostColumn& c : rows.Columns)
        headers.append(c.Name);
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(request.MultiSelected ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int current = -1;
    for (int r = 0; r < rows.Rows.size(); ++r)
        for (int c = 0; c < rows.Columns.size(); ++c) {
            const QString text = rows.Rows.at(r).at(c).toString();
            table->setItem(r, c, new QTableWidgetItem(text));
            // The first row with a cell equal to the request's value, in whatever column, becomes
            // the starting row; later matches are ignored.
            if (current < 0 && !request.Value.isEmpty() && text == request.Value)
                current = r;
        }
    table->resizeColumnsToContents();
    if (rows.Rows.size() > 0)
        table->selectRow(qMax(current, 0));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.resize(640, 360);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // The table is filled in rowset order and sorting is not turned on, so a table row number is
    // also an index into rows.Rows.
    QList<int> chosen;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        chosen.append(index.row());
    // The selection model does not promise row order, so the rows are sorted to give the answers
    // in table order.
    std::sort(chosen.begin(), chosen.end());
    QStringList answers;
    for (int r : chosen)
        answers.append(RowAnswer(rows, r, request));
    return answers.join(u'\r');
}

}

TLookupRequest TLookupWindow::ParseRequest(const QString& values)
{
    pugi::xml_document doc;
    // The values are sibling elements without a common root, so they are wrapped in one to form a
    // single document.
    const QByteArray bytes = (QStringLiteral("<ZAM>") + values + QStringLiteral("</ZAM>")).toUtf8();
    if (!doc.load_buffer(
            bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8))
        throw EXmlParseError(QStringLiteral("Lookup request values are not well-formed"));
    const pugi::xml_node root = doc.child("ZAM");
    // A value holding "]]>" comes split over several CDATA sections: they are joined.
    auto text = [&](const char* name) {
        QString value;
        // A missing element is a null node without children, so its text comes out empty and
        // raises nothing.
        for (pugi::xml_node piece : root.child(name).children())
            if (piece.type() == pugi::node_cdata || piece.type() == pugi::node_pcdata)
                value += QString::fromUtf8(piece.value());
        return value;
    };
    TLookupRequest request;
    request.TableName = text("TableName").trimmed();
    request.SeqID = text("SeqID");
    request.ParamValues = TabItems(text("ParamValues"));
    // TabItems drops empty items, so an absent or empty element gives an empty list and not a list
    // of one empty name. RowAnswer and AnswerFor rely on that to tell that no fields were asked
    // for.
    request.ReturnFields = TabItems(text("ReturnFields"));
    request.MultiSelected
        = text("MultiSelected").compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    request.PowerKind = text("MPowerKind");
    request.Value = text("Value");
    return request;
}

QString TLookupWindow::AnswerFor(
    const THostRowset& rows, const TLookupRequest& request, const QString& text)
{
    // A return field holding the text first (the code the user would pick), then any column.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < rows.Rows.size(); ++r) {
            for (int c = 0; c < rows.Columns.size(); ++c) {
                const bool returned = request.ReturnFields.isEmpty()
                    || request.ReturnFields.contains(rows.Columns.at(c).Name, Qt::CaseInsensitive);
                // Pass 0 looks only at returned columns and pass 1 only at the rest. With the
                // return field Code and the text "7", a later row whose Code is 7 wins over an
                // earlier row whose quantity is 7. Without return fields each column counts as
                // returned, and pass 1 finds nothing new.
                if ((pass == 0) != returned)
                    continue;
                if (rows.Rows.at(r).at(c).toString() == text)
                    return RowAnswer(rows, r, request);
            }
        }
    }
    return QString();
}

QString TLookupWindow::Run(THostDataService& service, const QString& formName,
    const QString& values, const THostOptions& options)
{
    if (!formName.startsWith(QLatin1String("UW"), Qt::CaseInsensitive)) {
        if (options.Headless)
            PrintLine(QStringLiteral("FORM %1 | %2").arg(formName, OneLine(values)));
        return QString();
    }
    TLookupRequest request;
    THostRowset rows;
    try {
        request = ParseRequest(values);
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // The name is joined into the statement as text, since a table name cannot be a bound
        // parameter; this test must stay ahead of the query.
        if (!identifier.match(request.TableName).hasMatch())
            throw EConvertError(
                QStringLiteral("Lookup table %1 is not a table name").arg(request.TableName));
        rows = service.Database().Run(QStringLiteral("select * from ") + request.TableName);
    } catch (const Exception& e) {
        std::fprintf(stderr, "zamhost: lookup window %s: %s\n", formName.toUtf8().constData(),
            e.Message().toUtf8().constData());
        return QString();
    }
    if (!options.Headless)
        return ChooseInDialog(rows, request, formName);
    // Without a lookup text the answer is empty, but the LOOKUP line is still printed.
    const QString answer = options.HasLookup ? AnswerFor(rows, request, options.Lookup) : QString();
    PrintLine(
        QStringLiteral("LOOKUP %1 %2 | %3").arg(formName, request.TableName, OneLine(answer)));
    return answer;
}
