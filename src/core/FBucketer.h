#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FXmlElement.h"

namespace core {

/// One table of ascending thresholds that splits numbers into ranges, each with a short label such as 10-20.
class FBucketInfo {
public:
    /// The most thresholds one Thresholds element may add.
    static constexpr std::size_t cMaxThresholdsPerRange = 65536;

    std::vector<float> Thresholds;

    /// Reads the table element's Threshold and Thresholds children; true when at least one threshold was read.
    bool LoadXml(const FXmlElement& root);
    /// The range that holds val: 0 below the first threshold, n above the last.
    int IndexOfFirstAbove(float val) const;
    std::string Bucket(float val) const;

private:
    void AddRange(const FXmlElement& element);
};

/// Groups numbers into named ranges so that a value can be reported as a short range label, from the tables of a
/// packaged data file.
class FBucketer {
public:
    /// The packaged data file that holds the game's tables.
    static constexpr std::string_view cDataFile = "Data/Buckets";

    /// Loads every table of the XML asset. A table whose name is taken is reported and skipped.
    static void Init(std::string_view filename = cDataFile);
    /// The label of val in the named table; empty when there is no such table.
    static std::string Bucket(std::string_view bucketInfoName, float val);
    static void Clear() { mBucketInfos.clear(); }

private:
    static inline std::unordered_map<std::string, FBucketInfo> mBucketInfos;
};

}  // namespace core
