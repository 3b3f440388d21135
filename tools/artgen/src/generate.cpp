/*
 * Turns a list of jobs into files under one output folder, then describes them as JSON. generate()
 * spreads the work over threads; makeOne() paints, encodes or copies according to the item's kind,
 * and its results come back as Made records in job order for writeManifest() to walk. Each record
 * points into the jobs vector, so that vector must outlive the records and must not be resized in
 * between. Errors travel as exceptions, also from the worker threads back to the caller.
 */
#include "generate.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "audio_files.h"
#include "engine/renderer.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// Effects are short and carry little high end; the tune gets a little more room.
constexpr int kEffectKbps = 96;
constexpr int kMusicKbps = 128;

// Relative on purpose: generate() puts it under the output folder when copying and writeManifest()
// records it as it stands, so both name the same file.
fs::path licenceFile(const char* package) {
    return fs::path("licenses") / (std::string(package) + ".txt");
}

// The source is tested first so that the error can say what to run. Overwriting lets a second run
// go into a folder that is already filled.
void copyFile(const fs::path& from, const fs::path& to) {
    if (!fs::is_regular_file(from))
        throw std::runtime_error(from.string() + " is missing; run scripts/deps");
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// Density matters for pictures alone. The duration stays 0 for everything but sounds, and the
// record keeps the address of the job, not a copy.
Made makeOne(const Job& job, int density, const BoardTables& boards, const fs::path& out) {
    Made made{&job, 0};
    const Item& it = *job.item;
    switch (it.kind) {
        case Kind::Picture: {
            Canvas canvas(it.width, it.height, density);
            paintJob(canvas, job, boards);
            writePng(canvas.surface(),
                     density == 1 ? out / job.file() : out / engine::kDenseFolder / job.file());
            break;
        }
        case Kind::Sound: {
            const std::vector<float> samples = it.sound();
            // Counts the vector as one channel: its length over the rate gives seconds.
            made.duration = static_cast<double>(samples.size()) / kSampleRate;
            const fs::path file = out / job.file();
            if (file.extension() == ".wav")
                writeWav(file, samples);
            else
                writeMp3(file, samples, job.name == "bg_music.mp3" ? kMusicKbps : kEffectKbps);
            break;
        }
        case Kind::Font:
            copyFile(it.font.path, out / job.file());
            break;
    }
    return made;
}

}  // namespace

// A cairo context keeps its first error and ignores the drawing after it, so one check at the end
// covers the whole painter. The flush completes pending drawing before anybody reads the surface.
void paintJob(Canvas& canvas, const Job& job, const BoardTables& boards) {
    job.item->paint(canvas, job.args, boards);
    cairo_surface_flush(canvas.surface());
    if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(job.name + ": " +
                                 cairo_status_to_string(cairo_status(canvas.cr())));
}

void writePng(cairo_surface_t* surface, const fs::path& path) {
    const cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path.string() + ": " + cairo_status_to_string(st));
}

std::vector<Made> generate(const std::vector<Job>& jobs, const BoardTables& boards,
                           const fs::path& out, int threads) {
    fs::create_directories(out / "licenses");
    fs::create_directories(out / engine::kDenseFolder);
    // Every picture is made twice. The biggest work goes first (sounds take about as long as a
    // dense full-screen picture), so no long job is left running alone at the end.
    struct Work {
        std::size_t job;
        int density;
        long cost;
    };
    std::vector<Work> work;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Item& it = *jobs[i].item;
        if (it.kind != Kind::Picture) {
            // Sounds and fonts get a flat 3145728, four times the 786432 of a 768 x 1024 picture
            // at density 1, so they sort ahead of such a picture.
            work.push_back({i, 1, 4L * 768 * 1024});
            continue;
        }
        // Widening the width first makes the whole product a long.
        for (const int d : {1, engine::kDenseDensity})
            work.push_back({i, d, long{it.width} * it.height * d * d});
    }
    std::stable_sort(work.begin(), work.end(),
                     [](const Work& a, const Work& b) { return a.cost > b.cost; });
    std::vector<Made> made(jobs.size());
    // Each fetch-and-increment hands out a different index, so no two threads take the same work.
    std::atomic<std::size_t> next{0};
    std::mutex failMutex;
    std::exception_ptr failure;
    auto worker = [&] {
        for (std::size_t i = next++; i < work.size(); i = next++) {
            try {
                const Made one = makeOne(jobs[work[i].job], work[i].density, boards, out);
                // A picture has two work entries for one slot in made. Letting only density 1
                // store keeps two threads from writing the same slot, and since every job has such
                // an entry, each slot gets filled without a lock.
                if (work[i].density == 1) made[work[i].job] = one;
            } catch (...) {
                const std::lock_guard lock(failMutex);
                // Only the first failure is kept. Moving the counter to the end stops the other
                // threads from starting new work, while what they already have in hand runs to its
                // end.
                if (!failure) failure = std::current_exception();
                next = work.size();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too; with threads at 1 or below it
    // does everything alone.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    // Rethrown only after the joins, because the workers hold references to the locals of this
    // function.
    if (failure) std::rethrow_exception(failure);
    std::set<std::string> packages;
    for (const Job& job : jobs)
        if (job.item->kind == Kind::Font) packages.insert(job.item->font.package);
    for (const std::string& p : packages)
        copyFile(fs::path("/usr/share/doc") / p / "copyright", out / licenceFile(p.c_str()));
    return made;
}

// Entries follow the order of made, which is job order, so thread timing doesn't change the
// manifest.
void writeManifest(const fs::path& path, const std::vector<Made>& made,
                   const std::vector<Item>& items) {
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 1);
    w.StartObject();
    w.Key("files");
    w.StartArray();
    auto sound = [&w](const std::string& name, const std::string& file,
                      const std::string& standsFor, double duration) {
        w.StartObject();
        w.Key("name");
        w.String(name.c_str());
        w.Key("type");
        w.String("sound");
        w.Key("file");
        w.String(file.c_str());
        if (!standsFor.empty()) {
            w.Key("standsFor");
            w.String(standsFor.c_str());
        }
        w.Key("duration");
        // Rounds to whole milliseconds: 1.23456 becomes 1235.06 after scaling and adding a half,
        // is cut to 1235 and written as 1.235. This holds for durations that aren't negative.
        w.Double(static_cast<double>(static_cast<long>(duration * 1000 + 0.5)) / 1000);
        w.EndObject();
    };
    std::set<std::string> licences;
    for (const Made& m : made) {
        const Job& job = *m.job;
        const Item& it = *job.item;
        switch (it.kind) {
            case Kind::Picture:
                w.StartObject();
                w.Key("name");
                w.String(job.name.c_str());
                w.Key("type");
                w.String("picture");
                w.Key("width");
                w.Int(it.width);
                w.Key("height");
                w.Int(it.height);
                w.EndObject();
                break;
            case Kind::Sound:
                sound(job.name, job.file(), "", m.duration);
                // The second entry exists only when the file differs from the name asked for;
                // standsFor then leads back to that name.
                if (job.file() != job.name) sound(job.file(), job.file(), job.name, m.duration);
                break;
            case Kind::Font:
                w.StartObject();
                w.Key("name");
                w.String(job.name.c_str());
                w.Key("type");
                w.String("font");
                w.Key("source");
                w.String(it.font.path);
                w.Key("package");
                w.String(it.font.package);
                w.Key("license");
                w.String(licenceFile(it.font.package).string().c_str());
                w.EndObject();
                // Gathered in a set and written after the loop, so fonts sharing a package yield
                // one license entry.
                licences.insert(licenceFile(it.font.package).string());
                break;
        }
    }
    for (const std::string& l : licences) {
        w.StartObject();
        w.Key("name");
        w.String(l.c_str());
        w.Key("type");
        w.String("license");
        w.EndObject();
    }
    w.EndArray();
    // The "%d" ranges each pattern was expanded over, for whoever checks the names.
    w.Key("patterns");
    w.StartArray();
    for (const Item& it : items) {
        if (it.ranges.empty()) continue;
        w.StartObject();
        w.Key("pattern");
        w.String(it.pattern.c_str());
        w.Key("ranges");
        w.StartArray();
        for (const Range& r : it.ranges) {
            w.StartArray();
            w.Int(r.first);
            w.Int(r.last);
            w.EndArray();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << buf.GetString() << '\n';
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace artgen
