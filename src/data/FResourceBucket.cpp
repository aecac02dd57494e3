#include "data/FResourceBucket.h"

#include "app/FApp.h"
#include "core/FLog.h"
#include "data/FResourceManager.h"

namespace game {

using core::FXmlElementExtensions;
using math::Fix64;

namespace {

constexpr std::string_view cMaximumSuffix = "Max";

}  // namespace

FResourceBucket::FResourceBucket() {
    Initialize();
}

void FResourceBucket::Initialize() {
    if (!mResources.empty()) {
        ClearAmounts();
        return;
    }
    const FResourceManager* manager = FApp::ResourceManager.get();
    if (!manager) return;
    for (const auto& type : manager->ResourceTypes()) mResources.push_back(FResourceEntry{type});
}

int FResourceBucket::NumberResources() {
    const FResourceManager* manager = FApp::ResourceManager.get();
    return manager ? manager->NumberResources() : 0;
}

FResourceEntry* FResourceBucket::Entry(int id) {
    if (id < 0 || id >= static_cast<int>(mResources.size())) return nullptr;
    return &mResources[static_cast<std::size_t>(id)];
}

const FResourceEntry* FResourceBucket::Entry(int id) const {
    return const_cast<FResourceBucket*>(this)->Entry(id);
}

int FResourceBucket::IdOf(std::string_view name) {
    const FResourceManager* manager = FApp::ResourceManager.get();
    return manager ? manager->GetID(name) : -1;
}

Fix64 FResourceBucket::GetAmount(int id) const {
    const FResourceEntry* entry = Entry(id);
    return entry ? entry->Amount : Fix64::Zero;
}

Fix64 FResourceBucket::GetAmount(std::string_view name) const {
    return GetAmount(IdOf(name));
}

Fix64 FResourceBucket::GetAmount(const FResourceBucket* bucket, std::string_view name) {
    return bucket ? bucket->GetAmount(name) : Fix64::Zero;
}

bool FResourceBucket::SetAmount(int id, Fix64 value) {
    FResourceEntry* entry = Entry(id);
    if (!entry) return false;
    entry->Amount = value;
    if (entry->Amount < Fix64::Zero)
        entry->Amount = Fix64::Zero;
    else if (entry->Maximum >= Fix64::Zero && entry->Amount > entry->Maximum)
        entry->Amount = entry->Maximum;
    return true;
}

bool FResourceBucket::SetAmount(std::string_view name, Fix64 value) {
    return SetAmount(IdOf(name), value);
}

bool FResourceBucket::SetAmount(FResourceBucket* bucket, std::string_view name, Fix64 value) {
    return bucket && bucket->SetAmount(name, value);
}

bool FResourceBucket::AdjustAmount(int id, Fix64 delta) {
    return SetAmount(id, GetAmount(id) + delta);
}

bool FResourceBucket::AdjustAmount(std::string_view name, Fix64 delta) {
    return AdjustAmount(IdOf(name), delta);
}

bool FResourceBucket::AdjustAmount(const FResourceBucket* other) {
    if (!other) return false;
    for (const FResourceEntry& entry : other->mResources) AdjustAmount(entry.ID(), entry.Amount);
    return true;
}

bool FResourceBucket::SubtractAmount(int id, Fix64 value) {
    return SetAmount(id, GetAmount(id) - value);
}

bool FResourceBucket::SubtractAmount(std::string_view name, Fix64 value) {
    return SubtractAmount(IdOf(name), value);
}

bool FResourceBucket::SubtractAmount(const FResourceBucket* other) {
    if (!other) return false;
    for (const FResourceEntry& entry : other->mResources) SubtractAmount(entry.ID(), entry.Amount);
    return true;
}

bool FResourceBucket::MultiplyAmount(int id, Fix64 factor) {
    return SetAmount(id, GetAmount(id) * factor);
}

bool FResourceBucket::MultiplyAmount(Fix64 factor) {
    for (FResourceEntry& entry : mResources) MultiplyAmount(entry.ID(), factor);
    return true;
}

Fix64 FResourceBucket::GetMaximum(int id) const {
    const FResourceEntry* entry = Entry(id);
    return entry ? entry->Maximum : Fix64::Zero;
}

Fix64 FResourceBucket::GetMaximum(std::string_view name) const {
    return GetMaximum(IdOf(name));
}

bool FResourceBucket::SetMaximum(int id, Fix64 value) {
    FResourceEntry* entry = Entry(id);
    if (!entry) return false;
    entry->Maximum = value;
    if (value >= Fix64::Zero && entry->Amount > value) entry->Amount = value;
    return true;
}

bool FResourceBucket::SetMaximum(std::string_view name, Fix64 value) {
    return SetMaximum(IdOf(name), value);
}

bool FResourceBucket::AdjustMaximum(int id, Fix64 delta) {
    return SetMaximum(id, GetMaximum(id) + delta);
}

bool FResourceBucket::AdjustMaximum(std::string_view name, Fix64 delta) {
    return AdjustMaximum(IdOf(name), delta);
}

bool FResourceBucket::HasMaximum(int id) const {
    const FResourceEntry* entry = Entry(id);
    return entry && entry->Maximum >= Fix64::Zero;
}

bool FResourceBucket::IsMaxed(int id) const {
    if (!HasMaximum(id)) return false;
    return GetMaximum(id) - GetAmount(id) < Fix64::Epsilon;
}

bool FResourceBucket::IsMaxed(std::string_view name) const {
    return IsMaxed(IdOf(name));
}

bool FResourceBucket::CanPayAmount(const FResourceBucket* cost) const {
    if (!cost) return true;
    for (const FResourceEntry& price : cost->mResources) {
        if (price.Amount >= Fix64::Epsilon && GetAmount(price.ID()) < price.Amount) return false;
    }
    return true;
}

bool FResourceBucket::CanPayAmount(int id, Fix64 amount) const {
    return Entry(id) && GetAmount(id) >= amount;
}

bool FResourceBucket::PayAmount(const FResourceBucket* cost) {
    if (!cost) return true;
    if (!CanPayAmount(cost)) return false;
    for (const FResourceEntry& price : cost->mResources) AdjustAmount(price.ID(), -price.Amount);
    return true;
}

bool FResourceBucket::PayAmount(int id, Fix64 amount) {
    if (!CanPayAmount(id, amount)) return false;
    return AdjustAmount(id, -amount);
}

void FResourceBucket::ClearAmounts() {
    for (FResourceEntry& entry : mResources) entry.Amount = Fix64::Zero;
}

bool FResourceBucket::HasAnything() const {
    return GetNumberNonZeroResources() > 0;
}

int FResourceBucket::GetNumberNonZeroResources() const {
    int count = 0;
    for (const FResourceEntry& entry : mResources)
        if (entry.Amount > Fix64::Zero) ++count;
    return count;
}

bool FResourceBucket::GetNonZeroResource(int index, int& id, Fix64& amount) const {
    int seen = 0;
    for (const FResourceEntry& entry : mResources) {
        if (entry.Amount <= Fix64::Zero) continue;
        if (seen++ != index) continue;
        id = entry.ID();
        amount = entry.Amount;
        return true;
    }
    id = -1;
    amount = Fix64::Zero;
    return false;
}

std::vector<std::pair<std::string, Fix64>> FResourceBucket::ToDictionary() const {
    std::vector<std::pair<std::string, Fix64>> amounts;
    for (const FResourceEntry& entry : mResources)
        if (entry.Type) amounts.emplace_back(entry.Type->Name(), entry.Amount);
    return amounts;
}

std::unique_ptr<FResourceBucket> FResourceBucket::DeepCopy() const {
    auto copy = std::make_unique<FResourceBucket>();
    copy->mResources = mResources;
    return copy;
}

void FResourceBucket::SaveXML(const core::FXmlElement& root, std::string_view createParentName) const {
    const core::FXmlElement target =
        createParentName.empty() ? root : FXmlElementExtensions::AddChild(root, createParentName);
    for (const FResourceEntry& entry : mResources) {
        if (!entry.Type) continue;
        FXmlElementExtensions::AddAttribute(target, entry.Type->Name(), static_cast<float>(entry.Amount));
        FXmlElementExtensions::AddAttribute(target, entry.Type->Name() + std::string(cMaximumSuffix),
                                            static_cast<float>(entry.Maximum));
    }
}

void FResourceBucket::LoadXML(const core::FXmlElement& root, std::string_view findParentName) {
    if (!root) return;
    core::FXmlElement source = root;
    if (!findParentName.empty()) {
        source = FXmlElementExtensions::GetChild(root, findParentName);
        if (!source) {
            core::FLog::Error("Could not find parent during FResourceBucket::LoadTerseXML");
            return;
        }
    }
    for (const FResourceEntry& entry : mResources) {
        if (!entry.Type) continue;
        const float amount = FXmlElementExtensions::GetAttrib(source, entry.Type->Name(), 0.0f);
        if (amount > 0) SetAmount(entry.ID(), Fix64::Make(amount));
        const float maximum =
            FXmlElementExtensions::GetAttrib(source, entry.Type->Name() + std::string(cMaximumSuffix), -1.0f);
        if (maximum >= 0) SetMaximum(entry.ID(), Fix64::Make(maximum));
    }
}

}  // namespace game
