// Glyph requests of dynamic fonts, batched per engine font, size and style, and the labels redrawn when the
// engine rebuilds a font texture.
#include <algorithm>

#include "core/FConfigCore.h"
#include "engine/Time.h"
#include "text/FFont.h"
#include "text/FTextHost.h"

namespace text {
namespace {

constexpr int cSizeKeyStep = 100;
constexpr int cStyleKeyStep = 10000;
// Starts every request string and stays in it even when the font cannot draw it, so that the
// layout's substitute for missing characters is requested along with the text.
constexpr char16_t cAlwaysRequested = u'?';

}  // namespace

void FFont::KilnCharacterFontTracking::Init(engine::Font* font, int size, engine::FontStyle style,
                                            const std::string& /*trackingName*/) {
    KilnFont = font;
    Size = size;
    Style = style;
    mMinimalRequestString = std::u16string(1, cAlwaysRequested);
}

// Only characters not seen before are appended: after "AB", the text "BCC" adds a single C and
// returns true. A new character also sets mExpectingTextureRebuild, which lets
// OnFontTextureRebuilt count the next rebuild whichever font reports it.
bool FFont::KilnCharacterFontTracking::Track(std::u16string_view text) {
    bool isNew = false;
    for (char16_t c : text) {
        if (!usedCharacters.insert(c).second) continue;
        mMinimalRequestString.push_back(c);
        isNew = true;
    }
    if (isNew) mExpectingTextureRebuild = true;
    return isNew;
}

// Sends the request only. It neither refreshes mKilnCharInfo nor checks that the glyphs were
// drawn; GatherGlyphs does both.
void FFont::KilnCharacterFontTracking::MakeKilnRequestDirect() {
    if (KilnFont) KilnFont->RequestCharactersInTexture(mMinimalRequestString, Size, Style);
}

FFont::KilnCharacterFontTracking::~KilnCharacterFontTracking() {
    // The registered callback captures this tracker, so it must be removed before the tracker is
    // gone.
    if (EventRegistered) engine::Font::TextureRebuilt().Remove(this, "tracker");
}

bool FFont::KilnCharacterFontTracking::GatherGlyphs(std::u16string_view forText) {
    ++RequestCount;
    if (!KilnFont) return false;
    KilnFont->RequestCharactersInTexture(mMinimalRequestString, Size, Style);
    // Every glyph is read again, because a request may move glyphs that were already in the
    // texture.
    mKilnCharInfo.clear();
    bool textDrawn = true;
    std::u16string kept;
    for (char16_t c : mMinimalRequestString) {
        engine::GlyphInfo info;
        // Control characters and '?' are kept without a test, so neither can make the text fail.
        if (FFont::IsControlWithoutGlyph(c) || c == cAlwaysRequested) {
            kept.push_back(c);
            if (c == cAlwaysRequested && KilnFont->GetCharacterInfo(c, info, Size, Style)) mKilnCharInfo[c] = info;
            continue;
        }
        if (KilnFont->GetCharacterInfo(c, info, Size, Style)) {
            mKilnCharInfo[c] = info;
            kept.push_back(c);
            continue;
        }
        // A character the engine cannot draw is forgotten, so that it never fails later requests of other texts.
        // It fails this text only when the font claims to have it; a character the font lacks is left to the
        // layout, which falls back to another font or shows '?'.
        usedCharacters.erase(c);
        if (forText.find(c) != std::u16string_view::npos && KilnFont->HasCharacter(c)) textDrawn = false;
    }
    // Only the kept characters are requested next time. If X cannot be drawn, "?AX" becomes "?A";
    // as X has also left usedCharacters, a later text with X counts as new and tries it again.
    mMinimalRequestString = std::move(kept);
    return textDrawn;
}

// A chained call gathers this tracker's glyphs alone and reports true whatever came of it. Other
// calls also gather for the trackers of 3D text, and succeed only if all of them do.
bool FFont::KilnCharacterFontTracking::MakeKilnRequest(bool internalChained3DUpdate, std::u16string_view forText) {
    const bool gathered = GatherGlyphs(forText);
    if (internalChained3DUpdate) return true;
    bool all = gathered;
    // Every tracker of 3D text is asked, whatever the others answer.
    for (KilnCharacterFontTracking* tracker : m3DBoundTrackers)
        if (tracker && tracker->UsedBy3DUI) all = tracker->GatherGlyphs(forText) && all;
    return all;
}

bool FFont::KilnCharacterFontTracking::TryGetCharInfo(char16_t c, engine::GlyphInfo& info) const {
    auto it = mKilnCharInfo.find(c);
    if (it == mKilnCharInfo.end()) return false;
    info = it->second;
    return true;
}

// Forgets the characters and glyphs but keeps font, size, style and event registration, so the
// tracker can be used again without Init. Both counters go up rather than back to zero.
void FFont::KilnCharacterFontTracking::Reset() {
    ++RequestCount;
    ++TextureRebuildCount;
    usedCharacters.clear();
    mKilnCharInfo.clear();
    mMinimalRequestString = std::u16string(1, cAlwaysRequested);
}

void FFont::KilnCharacterFontTracking::RegisterCallbacksFor3DNodes() {
    if (std::find(m3DBoundTrackers.begin(), m3DBoundTrackers.end(), this) != m3DBoundTrackers.end()) return;
    UsedBy3DUI = true;
    m3DBoundTrackers.push_back(this);
    // Checked apart from the list, so a tracker that was taken off m3DBoundTrackers can join again
    // without adding a second callback.
    if (EventRegistered) return;
    EventRegistered = true;
    engine::Font::TextureRebuilt().Add(this, "tracker",
                                       [this](engine::Font* changed) { OnFontTextureRebuilt(changed); });
}

// Counts a rebuild if it concerns this font object, a font of the same name, or if new characters
// made one likely. The configuration switch drops that last reason.
void FFont::KilnCharacterFontTracking::OnFontTextureRebuilt(engine::Font* changedFont) {
    if (core::FConfigCore::TestDisable7330) mExpectingTextureRebuild = false;
    const bool sameFont = changedFont == KilnFont.Get();
    const bool sameName = changedFont && KilnFont && changedFont->Name() == KilnFont->Name();
    if (!sameFont && !mExpectingTextureRebuild && !sameName) return;
    mExpectingTextureRebuild = false;
    ++TextureRebuildCount;
}

int FFont::KilnFontKey(engine::Font* font) {
    // The size is read before the insertion, so the first font gets key 1 and the second key 2; a
    // known font keeps its key.
    auto [it, added] = sFontKeys.try_emplace(font, static_cast<int>(sFontKeys.size()) + 1);
    return it->second;
}

FFont::KilnCharacterFontTracking& FFont::GetTracking(engine::Font* font, int size, engine::FontStyle style,
                                                     const std::string& trackingName) {
    const int key = size * cSizeKeyStep + static_cast<int>(style) * cStyleKeyStep + KilnFontKey(font);
    // Trackers are held by unique_ptr, so their addresses stay fixed while the map grows. The
    // lists of raw tracker pointers depend on this.
    std::unique_ptr<KilnCharacterFontTracking>& tracker = mFontTracking2[key];
    if (!tracker) {
        tracker = std::make_unique<KilnCharacterFontTracking>();
        tracker->Init(font, size, style, trackingName);
    }
    return *tracker;
}

// The first request in a frame sends the tracker's whole string and returns true without checking
// glyphs. Later ones in that frame reach the engine only if they bring new characters, and then
// report whether these could be drawn. After "AB" in frame 10, "BC" in the same frame requests
// again because of C, while a following "AC" does nothing and returns true.
bool FFont::WrappedRequestCharactersInTexture(std::u16string_view text, int size, engine::FontStyle style) {
    KilnCharacterFontTracking& tracker = GetTracking(mKilnFont.Get(), size, style, mKilnFontName);
    const std::int64_t now = engine::Time::FrameCount();
    const std::int64_t last = tracker.LastTrackedFrame;
    const bool isNew = tracker.Track(text);
    bool result = true;
    // Runs ahead of the engine request, while the glyphs already drawn still lie where the labels
    // expect them.
    const auto redrawBeforeGlyphsMove = [&] {
        if (FTextHost::ForceRenderActiveNodes) FTextHost::ForceRenderActiveNodes();
        OnFontRebuilt(mKilnFont.Get());
    };
    if (now != last) {
        if (isNew) redrawBeforeGlyphsMove();
        tracker.MakeKilnRequestDirect();
        tracker.LastTrackedFrame = now;
    } else if (isNew) {
        redrawBeforeGlyphsMove();
        result = tracker.MakeKilnRequest(false, text);
    }
    if (std::find(mThisFontsTrackers.begin(), mThisFontsTrackers.end(), &tracker) == mThisFontsTrackers.end())
        mThisFontsTrackers.push_back(&tracker);
    return result;
}

// Asks the engine font directly, not a tracker's gathered glyphs, and requests nothing itself;
// without an engine font it is false.
bool FFont::WrappedGetCharacterInfo(char16_t letter, engine::GlyphInfo& info, int requestSize,
                                    engine::FontStyle style) const {
    return mKilnFont && mKilnFont->GetCharacterInfo(letter, info, requestSize, style);
}

void FFont::PerFrameRequestCharacters(KilnCharacterFontTracking& tracker) {
    const std::int64_t now = engine::Time::FrameCount();
    // Shares LastTrackedFrame with WrappedRequestCharactersInTexture, so a tracker already served
    // in this frame is not requested again.
    if (now == tracker.LastTrackedFrame) return;
    tracker.MakeKilnRequestDirect();
    tracker.LastTrackedFrame = now;
}

// Sends nothing to the engine: it counts characters new to each size and returns false on every
// path. "AAB" at a new size 20 raises that size's version and the cross-size version by 2; "BC" at
// a new size 30 then gives 2 for size 30 and 4 across sizes.
bool FFont::RequestCharacters(std::u16string_view text, int size) {
    auto [history, added] = RequestedCharHistory.try_emplace(size);
    if (added) AtlasVersion[size] = 0;
    for (char16_t c : text) {
        if (!history->second.insert(c).second) continue;
        ++CrossSizeAtlasVersion;
        ++AtlasVersion[size];
    }
    if (mKilnFont && mKilnFont->AtlasTexture()) {
        // The texture's identity and revision stand in for the engine's instance id and hash.
        DFInstanceID = static_cast<int>(reinterpret_cast<std::uintptr_t>(mKilnFont->AtlasTexture()) & 0x7FFFFFFF);
        DFHashCode = static_cast<int>(mKilnFont->AtlasTexture()->Revision());
    }
    return false;
}

int FFont::GetAlasVersion(int size) const {
    auto it = AtlasVersion.find(size);
    // A size never requested reads as 0, the value a new size starts with, and no entry is added.
    return it == AtlasVersion.end() ? 0 : it->second;
}

void FFont::OnFontRebuilt(engine::Font* /*font*/) {
    // Runs backwards so that erasing a dead label does not shift those still to be visited. A
    // label listed twice is redrawn twice.
    for (std::size_t i = mDFontLabels.size(); i-- > 0;) {
        engine::Object* label = mDFontLabels[i].Get();
        if (!label) {
            mDFontLabels.erase(mDFontLabels.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (FTextHost::RedrawLabelAfterRebuild) FTextHost::RedrawLabelAfterRebuild(label);
    }
}

// Dead references yield null; testing for that first keeps a null label from matching them.
bool FFont::IsTracking(const engine::Object* label) const {
    return std::any_of(mDFontLabels.begin(), mDFontLabels.end(),
                       [&](const engine::Weak<engine::Object>& w) { return w.Get() && w.Get() == label; });
}

int FFont::ClearOldLabelRefs() {
    int removed = 0;
    for (std::size_t i = mDFontLabels.size(); i-- > 0;) {
        if (mDFontLabels[i].Get()) continue;
        mDFontLabels.erase(mDFontLabels.begin() + static_cast<std::ptrdiff_t>(i));
        ++removed;
    }
    return removed;
}

void FFont::ClearDFLabelTracking() {
    // Covers the fonts in DynamicFonts, not those in DynamicFontsHybridList. Each entry is
    // dereferenced unchecked, so the map must hold no null font.
    for (auto& [name, font] : DynamicFonts) font->ClearOldLabelRefs();
}

}  // namespace text
