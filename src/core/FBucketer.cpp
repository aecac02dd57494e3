#include "core/FBucketer.h"

#include <algorithm>
#include <cmath>

#include "core/FCoreServices.h"
#include "core/FCoreUtil.h"
#include "core/FNumberFormat.h"
#include "core/FXmlElementExtensions.h"
#include "engine/Log.h"

namespace core {

using X = FXmlElementExtensions;

bool FBucketInfo::LoadXml(const FXmlElement& root) {
    for (FXmlElement child : X::Elements(root)) {
        if (child.Name() == "Threshold") {
            float value = 0;
            // A NaN threshold orders with nothing, so no range could be built around it.
            if (X::TryGetAttrib(child, "Value", value) && !std::isnan(value))
                Thresholds.push_back(value);
            else
                engine::Log::Error("invalid bucket threshold value");
        } else if (child.Name() == "Thresholds") {
            AddRange(child);
        }
    }
    if (Thresholds.empty()) return false;
    std::sort(Thresholds.begin(), Thresholds.end());
    return true;
}

void FBucketInfo::AddRange(const FXmlElement& element) {
    float start = 0, end = 0, increment = 0;
    if (!X::TryGetAttrib(element, "Start", start) || !X::TryGetAttrib(element, "End", end) ||
        !X::TryGetAttrib(element, "Increment", increment))
        return;
    std::vector<float> range;
    for (float x = start; x <= end;) {
        range.push_back(x);
        const float next = x + increment;
        // An increment that cannot move x (zero, negative, or lost in rounding) would never reach End.
        if (!(next > x) || range.size() > cMaxThresholdsPerRange) {
            FCoreUtil::Error("Skipping bucket thresholds from {} to {} by {}: they do not reach the end",
                             FNumberFormat::Shortest(start), FNumberFormat::Shortest(end),
                             FNumberFormat::Shortest(increment));
            return;
        }
        x = next;
    }
    Thresholds.insert(Thresholds.end(), range.begin(), range.end());
}

int FBucketInfo::IndexOfFirstAbove(float val) const {
    const int n = static_cast<int>(Thresholds.size());
    for (int i = 0; i + 1 < n; ++i)
        if (val < Thresholds[i]) return i;
    return val <= Thresholds[n - 1] ? n - 1 : n;
}

std::string FBucketInfo::Bucket(float val) const {
    const int n = static_cast<int>(Thresholds.size());
    const int k = IndexOfFirstAbove(val);
    if (k == 0) return "< " + FNumberFormat::Shortest(Thresholds[0]);
    if (k == n) return "> " + FNumberFormat::Shortest(Thresholds[n - 1]);
    return FNumberFormat::Shortest(Thresholds[k - 1]) + "-" + FNumberFormat::Shortest(Thresholds[k]);
}

void FBucketer::Init(std::string_view filename) {
    const FXmlElement root = FCoreServices::GetXmlAsset(filename);
    if (!root) return;
    for (FXmlElement child : X::Elements(root)) {
        FBucketInfo info;
        if (!info.LoadXml(child)) continue;
        const std::string name = X::GetAttrib(child, "Name", "");
        if (mBucketInfos.contains(name)) {
            FCoreUtil::Error("Duplicate bucket table '{}' in {}; keeping the first", name, filename);
            continue;
        }
        mBucketInfos.emplace(name, std::move(info));
    }
}

std::string FBucketer::Bucket(std::string_view bucketInfoName, float val) {
    const auto it = mBucketInfos.find(std::string(bucketInfoName));
    return it == mBucketInfos.end() ? std::string() : it->second.Bucket(val);
}

}  // namespace core
