// Ratios against a baseline measured in the same run: a reporter that remembers each
// benchmark's time (the median with --benchmark_repetitions) and prints the ratios of
// (ours, baseline) pairs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vnbench {

enum class Timing { Cpu, Real };

class RatioRecorder : public benchmark::ConsoleReporter {
public:
    explicit RatioRecorder(Timing timing = Timing::Cpu) : timing_(timing) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const std::string name = r.run_name.str();
            const double t = timing_ == Timing::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Iteration && !medians_.count(name)) {
                times[name] = t;
            } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians_.insert(name);
                times[name] = t;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of a benchmark by its full name ("BM_LedPaint/17"), 0 when it did not run.
    double Time(const std::string& name) const
    {
        auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> times;

private:
    Timing timing_;
    std::set<std::string> medians_;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// "ratio Ours / Base: 1.23<suffix>" for each pair that ran, names without "BM_".
inline void PrintRatios(const RatioRecorder& rec, const Pairs& pairs, const char* suffix = "")
{
    auto shown = [](const std::string& n) { return n.rfind("BM_", 0) == 0 ? n.substr(3) : n; };
    for (const auto& [ours, base] : pairs) {
        const double a = rec.Time(ours), b = rec.Time(base);
        if (a > 0 && b > 0)
            std::printf("ratio %s / %s: %.2f%s\n", shown(ours).c_str(), shown(base).c_str(), a / b,
                        suffix);
    }
}

// Runs every registered benchmark and prints the ratios: a whole main for benchmarks
// that need no set-up of their own.
inline int RunWithRatios(int argc, char** argv, const Pairs& pairs, Timing timing = Timing::Cpu)
{
    benchmark::Initialize(&argc, argv);
    RatioRecorder rec(timing);
    benchmark::RunSpecifiedBenchmarks(&rec);
    PrintRatios(rec, pairs);
    benchmark::Shutdown();
    return 0;
}

}  // namespace vnbench
