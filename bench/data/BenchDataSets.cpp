// Benchmarks of the data sets: TurADODataSet.LoadFromXML of a 100,000-row, 12-column packet
// against a bare pugixml parse of the same text (time ratio, target at most 3), the memory the
// loaded data set holds against the packet's size (target at most 4), and 1,000 locates.
#include "data/urADODataSet.h"
#include "platform/db/fields/TField.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>

#include <chrono>

namespace {

// Also the record count a load must reach and the upper bound of the keys that are looked up.
constexpr int Rows = 100000;

// The packet as the host writes it: a key, Chinese names and addresses, integers, decimals,
// currency, dates, a float, a Boolean; some NULLs.
const QString& Packet()
{
    // Built on the first call and then shared by both benchmarks, which fetch it before their
    // timed loops, so building it is never measured.
    static const QString packet = [] {
        QString s;
        // Room for about 420 characters a row, 42 million in all or 84 MB as UTF-16, so that the
        // appends need not keep moving a growing string.
        s.reserve(Rows * 420);
        s += QStringLiteral(
            "<xml "
            "xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\r\n\txmlns:dt='uuid:C2F41010-65B3-"
            "11d1-A29F-00AA00C14882'\r\n"
            "\txmlns:rs='urn:schemas-microsoft-com:rowset'\r\n\txmlns:z='#RowsetSchema'>\r\n<s:"
            "Schema id='RowsetSchema'>\r\n"
            "\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>\r\n");
        struct Col {
            const char* Name;
            const char* Type;
        };
        // The order sets rs:number, from 1 for IQB001 to 12 for IQB012. The names must match the
        // attributes written in the row loop below. IQB001 alone is marked as never null, and
        // every row has it.
        const Col cols[] = {
            { "IQB001", "dt:type='string' dt:maxLength='12' rs:maybenull='false'" },
            { "IQB002", "dt:type='string' dt:maxLength='20'" },
            { "IQB003", "dt:type='string' dt:maxLength='60'" },
            { "IQB004", "dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'" },
            { "IQB005", "dt:type='i2' dt:maxLength='2' rs:precision='5' rs:fixedlength='true'" },
            { "IQB006",
                "dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='2' "
                "rs:precision='12' rs:fixedlength='true'" },
            { "IQB007",
                "dt:type='number' rs:dbtype='currency' dt:maxLength='8' rs:precision='19' "
                "rs:fixedlength='true'" },
            { "IQB008",
                "dt:type='dateTime' dt:maxLength='16' rs:scale='3' rs:precision='23' "
                "rs:fixedlength='true'" },
            { "IQB009", "dt:type='string' dt:maxLength='8'" },
            { "IQB010",
                "dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'" },
            { "IQB011", "dt:type='string' dt:maxLength='20'" },
            { "IQB012", "dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'" },
        };
        int n = 1;
        for (const Col& c : cols) {
            s += QStringLiteral("\t\t<s:AttributeType name='%1' rs:number='%2' rs:nullable='true' "
                                "rs:writeunknown='true'>\r\n"
                                "\t\t\t<s:datatype %3/>\r\n\t\t</s:AttributeType>\r\n")
                     .arg(QLatin1String(c.Name))
                     .arg(n++)
                     .arg(QLatin1String(c.Type));
        }
        s += QStringLiteral(
            "\t\t<s:extends "
            "type='rs:rowbase'/>\r\n\t</s:ElementType>\r\n</s:Schema>\r\n<rs:data>\r\n");
        const QString names[] = { QStringLiteral("王小明"), QStringLiteral("陳美麗"),
            QStringLiteral("林志豪"), QStringLiteral("張淑芬") };
        const QString places[] = { QStringLiteral("台北市信義區松仁路100號"),
            QStringLiteral("新竹市東區光復路二段101號"),
            QStringLiteral("台中市西屯區台灣大道三段99號"),
            QStringLiteral("高雄市前鎮區成功二路25號") };
        // A fixed seed gives the same packet in every run, so figures from different runs can be
        // compared.
        QRandomGenerator rnd(7);
        const QDate base(2020, 1, 1);
        for (int i = 0; i < Rows; ++i) {
            // Row 123 gets IQB001='A000000123' and IQB002='張淑芬26' (names[3], and 123 % 97 = 26).
            // The key is unique and padded to nine digits, a form BM_Locate1000Keys has to repeat.
            s += QStringLiteral("\t<z:row IQB001='A%1' IQB002='%2%3'")
                     .arg(i, 9, 10, QLatin1Char('0'))
                     .arg(names[i % 4])
                     .arg(i % 97);
            // A null is written by leaving the attribute out, as ADO's rowset XML does. The
            // divisors 7, 11, 13 and 5 spread the nulls over different rows; row 0 lacks all four
            // columns.
            if (i % 7 != 0)
                s += QStringLiteral(" IQB003='%1'").arg(places[i % 4]);
            s += QStringLiteral(" IQB004='%1' IQB005='%2'").arg(rnd.bounded(1000000)).arg(i % 300);
            // The fraction is padded to two digits to fit the scale of 2: 512 and 7 give 512.07,
            // where without padding it would read 512.7.
            if (i % 11 != 0)
                s += QStringLiteral(" IQB006='%1.%2'")
                         .arg(rnd.bounded(100000))
                         .arg(rnd.bounded(100), 2, 10, QLatin1Char('0'));
            s += QStringLiteral(" IQB007='%1.25'").arg(rnd.bounded(50000));
            // Row 1501 gives 2020-01-02T13:01:00: one day after the base, 1501 % 24 = 13 and 1501
            // % 60 = 1. The dates repeat after 1,500 days.
            if (i % 13 != 0)
                s += QStringLiteral(" IQB008='%1T%2:%3:00'")
                         .arg(base.addDays(i % 1500).toString(Qt::ISODate))
                         .arg(i % 24, 2, 10, QLatin1Char('0'))
                         .arg(i % 60, 2, 10, QLatin1Char('0'));
            s += QStringLiteral(" IQB009='C%1' IQB010='%2'")
                     .arg(i % 500, 3, 10, QLatin1Char('0'))
                     .arg(rnd.generateDouble() * 1000, 0, 'g', 12);
            // Shifted by one, so the name here differs from the one in IQB002 of the same row.
            if (i % 5 != 0)
                s += QStringLiteral(" IQB011='%1'").arg(names[(i + 1) % 4]);
            s += QStringLiteral(" IQB012='%1'/>\r\n")
                     .arg(i % 2 ? QStringLiteral("True") : QStringLiteral("False"));
        }
        s += QStringLiteral("</rs:data>\r\n</xml>\r\n");
        return s;
    }();
    return packet;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// uordblks counts the bytes in use inside malloc's arenas and hblkhd those in blocks mapped on
// their own. Large buffers usually go to the latter, so the sum is needed.
size_t HeapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

long PeakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The line reads like "VmHWM: 123456 kB": cutting six characters drops the label, and the
    // first word of the trimmed rest is the number. The result is 0 if the file or the line is
    // missing.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void ResetPeakRss()
{
    // Writing 5 makes Linux lower the process's peak to its present resident size. Without it the
    // peak would still hold earlier work, such as building the packet, and hide what a load adds.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// One run measures both: the bare parse of the packet's UTF-8 text, and LoadFromXML of the text.
void BM_LoadFromXMLAgainstBareParse(benchmark::State& state)
{
    const QString& packet = Packet();
    // Converted outside the loop, so the bare parse is not charged for it. Its size is also the
    // packet size that the memory ratio is taken against.
    const QByteArray utf8 = packet.toUtf8();
    double load = 0, parse = 0;
    // Larger than any real time in seconds, so the first iteration replaces both.
    double bestLoad = 1e9, bestParse = 1e9;
    size_t held = 0;
    long peakKb = 0;
    for (auto _ : state) {
        {
            const auto a = std::chrono::steady_clock::now();
            // The inner block frees the parsed tree before the heap is read below; otherwise the
            // tree would count in the starting figure and falsify the memory held.
            pugi::xml_document doc;
            const pugi::xml_parse_result r = doc.load_buffer(utf8.constData(), size_t(utf8.size()));
            benchmark::DoNotOptimize(r);
            const auto b = std::chrono::steady_clock::now();
            parse += Seconds(a, b);
            bestParse = std::min(bestParse, Seconds(a, b));
        }
        const size_t before = HeapInUse();
        ResetPeakRss();
        // Read right after the reset, so this is the present size, and the later peak minus it is
        // what the load added at its highest.
        const long rssBefore = PeakRssKb();
        // Created after the heap reading but before the clock starts: the object counts as held
        // memory, while its construction is not timed.
        auto* ds = new TurADODataSet();
        const auto a = std::chrono::steady_clock::now();
        const bool ok = ds->LoadFromXML(packet);
        const auto b = std::chrono::steady_clock::now();
        peakKb = std::max(peakKb, PeakRssKb() - rssBefore);
        // A failed or partial load would give a time that looks good but means nothing, so the
        // benchmark ends with an error.
        if (!ok || ds->RecordCount() != Rows) {
            state.SkipWithError("the packet did not load");
            delete ds;
            return;
        }
        load += Seconds(a, b);
        bestLoad = std::min(bestLoad, Seconds(a, b));
        // Has to be read before the delete. Each iteration overwrites it, so the last one is
        // reported.
        held = HeapInUse() - before;
        delete ds;
        // With UseManualTime the library reports this value alone, so the bare parse and the
        // memory readings stay out of the benchmark's time.
        state.SetIterationTime(Seconds(a, b));
    }
    const double n = double(state.iterations());
    state.counters["packet_MB"] = double(utf8.size()) / 1e6;
    state.counters["load_ms"] = load / n * 1000;
    state.counters["bare_parse_ms"] = parse / n * 1000;
    // Both sums cover the same iterations, so the count cancels out: 1.2 s of loading against 0.6
    // s of parsing gives 2.0. The best-time ratio below is less disturbed by other work on the
    // machine.
    state.counters["time_ratio"] = load / parse;
    state.counters["best_load_ms"] = bestLoad * 1000;
    state.counters["best_bare_parse_ms"] = bestParse * 1000;
    state.counters["best_time_ratio"] = bestLoad / bestParse;
    state.counters["held_MB"] = double(held) / 1e6;
    state.counters["held_ratio"] = double(held) / double(utf8.size());
    state.counters["load_peak_rss_MB"] = double(peakKb) / 1000;
}
BENCHMARK(BM_LoadFromXMLAgainstBareParse)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

void BM_Locate1000Keys(benchmark::State& state)
{
    TurADODataSet ds;
    // Loading happens before the loop, so only the locates are timed.
    if (!ds.LoadFromXML(Packet())) {
        state.SkipWithError("the packet did not load");
        return;
    }
    QRandomGenerator rnd(11);
    QStringList keys;
    // Each number is below Rows and padded as in Packet(), so every key exists: 42 becomes
    // A000000042. A key may be drawn twice, and the fixed seed repeats the same list in each run.
    for (int i = 0; i < 1000; ++i)
        keys << QStringLiteral("A%1").arg(rnd.bounded(Rows), 9, 10, QLatin1Char('0'));
    int found = 0;
    for (auto _ : state) {
        for (const QString& key : keys)
            found += ds.Locate(QStringLiteral("IQB001"), key, TLocateOptions()) ? 1 : 0;
    }
    // The hits add up over all iterations, so the expected number grows with them. One miss voids
    // the result, since a failed search is not the work to be measured.
    if (found != 1000 * int(state.iterations()))
        state.SkipWithError("a key was not found");
    state.counters["locates"] = 1000;
}
// One iteration is already a pass over all 1,000 keys, so the reported time is for the thousand
// and not for a single locate.
BENCHMARK(BM_Locate1000Keys)->Unit(benchmark::kMillisecond)->Iterations(1);

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argv before anything runs.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
