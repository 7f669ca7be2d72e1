// The DXF reader on a generated file of a million faces, beside the floor of any line reader:
// a plain loop that only reads the same file's lines with fgets. Also the model's memory per
// face, to show that it grows with the faces and nothing else.
#include "bench/dxf_fixture.h"
#include "model/face_model.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The file is written once per run of the benchmarks, into TMPDIR (or /tmp), and removed at exit.
class DxfFile {
  public:
    explicit DxfFile(std::size_t faces) : count(faces) {
        const char* dir = std::getenv("TMPDIR");
        path = std::string(dir && *dir ? dir : "/tmp") + "/corvelle-bench-" + std::to_string(faces) + ".dxf";
        ok = writeDxfFile(path.c_str(), faces);
    }
    ~DxfFile() { std::remove(path.c_str()); }

    std::string path;
    std::size_t count;
    bool ok = false;
};

const DxfFile& dxfFile(std::size_t faces) {
    static DxfFile small(100000);
    static DxfFile large(1000000);
    return faces == small.count ? small : large;
}

std::size_t fileSize(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

void readModel(benchmark::State& state) {
    const DxfFile& file = dxfFile(static_cast<std::size_t>(state.range(0)));
    if (!file.ok) {
        state.SkipWithError("cannot write the DXF file");
        return;
    }
    double heapBytes = 0.0;
    std::size_t faces = 0;
    for (auto _ : state) {
        std::unique_ptr<FaceModel> model(new FaceModel(file.path.c_str()));
        const bool loadFailed = model->failed();
        state.PauseTiming();
        faces = 0;
        heapBytes = sizeof(FaceModel);
        for (const FaceLayer& layer : model->layers) {
            faces += layer.faceCount;
            heapBytes += static_cast<double>(layer.faces.capacity() * sizeof(Face));
        }
        state.ResumeTiming();
        model.reset();
        if (loadFailed || faces != file.count) {
            state.SkipWithError("the reader did not read every face");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize(file.path)));
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["model_bytes_per_face"] = heapBytes / static_cast<double>(faces);
}

void readLinesOnly(benchmark::State& state) {
    const DxfFile& file = dxfFile(static_cast<std::size_t>(state.range(0)));
    if (!file.ok) {
        state.SkipWithError("cannot write the DXF file");
        return;
    }
    std::size_t lines = 0;
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.path.c_str(), "r");
        if (!in) {
            state.SkipWithError("cannot open the DXF file");
            return;
        }
        char line[100]; // the reader's longest line
        lines = 0;
        while (std::fgets(line, sizeof line, in)) ++lines;
        benchmark::DoNotOptimize(line);
        std::fclose(in);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize(file.path)));
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(readModel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(readLinesOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
