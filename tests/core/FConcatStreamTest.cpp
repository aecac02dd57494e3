/*
 * Checks a stream that reads several owned streams one after another as if they were one. Plain
 * reads must cross the borders between streams, and asynchronous reads run on another thread,
 * report through a callback and hand their count or failure to EndRead. TrickleStream and
 * BrokenStream stand in for slow and failing sources, and Streams builds ordinary ones from byte
 * lists. Tests that share locals with a callback wait, through Close or a promise, before they
 * look at what it wrote.
 */
#include "core/FConcatStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "core/FArgumentError.h"
#include "core/FMemoryStream.h"

namespace {

using core::FConcatStream;
using core::FMemoryStream;
using core::FStream;
using Bytes = std::vector<std::uint8_t>;

/// A stream that hands out at most one byte per read, as a slow pipe does.
class TrickleStream final : public FStream {
public:
    explicit TrickleStream(Bytes bytes) : mInner(std::move(bytes)) {}
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        // An empty buffer must ask for zero bytes, since first(1) on an empty span is undefined.
        return mInner.Read(buffer.first(buffer.empty() ? 0 : 1));
    }
    void Write(std::span<const std::uint8_t>) override {}
    bool CanSeek() const override { return false; }
    std::int64_t Position() const override { return mInner.Position(); }
    void SetPosition(std::int64_t) override {}
    std::int64_t Length() const override { return mInner.Length(); }

private:
    FMemoryStream mInner;
};

/// A stream whose reads fail.
class BrokenStream final : public FStream {
public:
    // Throws from inside the read, so the test can see which call brings the error back to the
    // caller.
    std::size_t Read(std::span<std::uint8_t>) override { throw core::FStreamError("the disk is gone"); }
    void Write(std::span<const std::uint8_t>) override {}
    bool CanSeek() const override { return false; }
    std::int64_t Position() const override { return 0; }
    void SetPosition(std::int64_t) override {}
    std::int64_t Length() const override { return 0; }
    // Records the call, so a test can tell that closing the joined stream reached this one.
    void Close() override { closed = true; }
    bool closed = false;
};

std::vector<std::unique_ptr<FStream>> Streams(std::initializer_list<Bytes> parts) {
    std::vector<std::unique_ptr<FStream>> streams;
    // The pointers are pushed one by one because a unique_ptr cannot be copied out of an
    // initializer list.
    for (const Bytes& part : parts) streams.push_back(std::make_unique<FMemoryStream>(part));
    return streams;
}

TEST(FConcatStream, OneReadRunsThroughTheStreamsInOrder) {
    FConcatStream whole(Streams({{1, 2, 3}, {4, 5, 6, 7}}));
    Bytes buffer(10, 0);
    // Three bytes come from the first stream and four from the second. The call returns 7, short
    // of the 10 asked for, and leaves the end of the buffer as it was.
    EXPECT_EQ(whole.Read(buffer, 0, 10), 7);
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5, 6, 7, 0, 0, 0}));
    EXPECT_EQ(whole.Position(), 7);
    EXPECT_EQ(whole.Length(), 7);
    EXPECT_EQ(whole.Read(buffer, 0, 10), 0);

    FConcatStream parts(Streams({{1, 2, 3}, {4, 5, 6, 7}}));
    Bytes five(5, 0);
    EXPECT_EQ(parts.Read(five, 0, 5), 5);
    EXPECT_EQ(five, (Bytes{1, 2, 3, 4, 5}));
    Bytes rest(4, 0);
    // Bytes 6 and 7 are left after the read of five. They land from index 1 on, so the zeros at
    // both ends show that nothing outside the range was written.
    EXPECT_EQ(parts.Read(rest, 1, 3), 2);
    EXPECT_EQ(rest, (Bytes{0, 6, 7, 0}));

    FConcatStream none(Streams({}));
    EXPECT_EQ(none.Read(buffer, 0, 10), 0);
    EXPECT_EQ(none.Length(), 0);
}

TEST(FConcatStream, ShortReadsDoNotCutAStreamShort) {
    std::vector<std::unique_ptr<FStream>> streams;
    streams.push_back(std::make_unique<TrickleStream>(Bytes{1, 2, 3}));
    streams.push_back(std::make_unique<TrickleStream>(Bytes{4, 5}));
    FConcatStream slow(std::move(streams));
    Bytes buffer(6, 0);
    // Each inner read gives one byte, so a short count must not be taken as the end of a stream.
    // Only a read of zero bytes moves on to the next one: 3 + 2 = 5.
    EXPECT_EQ(slow.Read(buffer, 0, 6), 5);
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5, 0}));

    std::vector<std::unique_ptr<FStream>> again;
    again.push_back(std::make_unique<TrickleStream>(Bytes{1, 2, 3}));
    again.push_back(std::make_unique<FMemoryStream>(Bytes{4}));
    FConcatStream async(std::move(again));
    Bytes asyncBuffer(4, 0);
    EXPECT_EQ(async.EndRead(async.BeginRead(asyncBuffer, 0, 4, nullptr, {})), 4);
    EXPECT_EQ(asyncBuffer, (Bytes{1, 2, 3, 4}));
}

TEST(FConcatStream, AsynchronousReadsCallBackFromTheStreamsThread) {
    FConcatStream stream(Streams({{1, 2}, {3, 4, 5}}));
    bool calledBack = false;
    // A read of zero bytes finishes inside BeginRead, callback included, which is why the plain
    // bool can be checked on the next line without waiting.
    const auto empty = stream.BeginRead(
        {}, 0, 0, [&](const auto&) { calledBack = true; }, std::string("state"));
    EXPECT_TRUE(calledBack);
    EXPECT_TRUE(empty->CompletedSynchronously());
    EXPECT_TRUE(empty->IsCompleted());
    EXPECT_EQ(stream.EndRead(empty), 0);

    // Each callback starts the next read, as a reader draining the stream would.
    Bytes buffer(5, 0);
    std::vector<std::int32_t> counts;
    std::thread::id callbackThread;
    // A std::function, so that the lambda can pass itself on by name. It is captured by reference
    // and must therefore live until the last read is done.
    std::function<void(const FConcatStream::AsyncResultPtr&)> next = [&](const auto& result) {
        callbackThread = std::this_thread::get_id();
        counts.push_back(result->BytesRead());
        const std::int32_t done = std::accumulate(counts.begin(), counts.end(), 0);
        // The first read brings done to 2, so the next asks for min(2, 3) = 2 bytes. At 4 it asks
        // for min(2, 1) = 1, and at 5 the chain stops.
        if (result->BytesRead() > 0 && done < 5) stream.BeginRead(buffer, done, std::min(2, 5 - done), next, {});
    };
    const auto first = stream.BeginRead(buffer, 0, 2, next, {});
    // The state was stored as a std::string, and any_cast needs exactly that type.
    EXPECT_EQ(std::any_cast<std::string>(empty->AsyncState()), "state");
    EXPECT_EQ(stream.EndRead(first), 2);
    stream.Close();  // waits for the reads the callbacks queued
    // The callback's thread writes counts, buffer and callbackThread, so they may be read only
    // once Close has waited for it.
    EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 2, 1}));
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5}));
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    EXPECT_FALSE(first->CompletedSynchronously());
}

TEST(FConcatStream, ACallbackMayDestroyTheStream) {
    auto stream = std::make_unique<FConcatStream>(Streams({{1, 2}, {3}}));
    Bytes buffer(3, 0);
    std::promise<void> destroyed;
    std::atomic<bool> queuedReadRan = false;
    stream->BeginRead(buffer, 0, 2,
                      [&](const auto&) {
                          // Queued before the stream is destroyed, so work is still pending at
                          // that moment. If it ran, it would put 3 into the last byte of the
                          // buffer.
                          stream->BeginRead(buffer, 2, 1, [&](const auto&) { queuedReadRan = true; }, {});
                          stream.reset();
                          destroyed.set_value();
                      },
                      {});
    // The callback holds locals by reference, so the test must not go on before the callback has
    // finished with the stream.
    destroyed.get_future().wait();
    // The worker outlives the stream only to return from the callback; the read it had queued is dropped.
    constexpr auto cWorkerGrace = std::chrono::milliseconds(100);
    // Gives a worker that wrongly went on time to run the queued read. Without the pause the next
    // check could pass too early.
    std::this_thread::sleep_for(cWorkerGrace);
    EXPECT_FALSE(queuedReadRan);
    EXPECT_EQ(buffer, (Bytes{1, 2, 0}));
}

TEST(FConcatStream, FailuresReachTheCallerAndEveryStreamIsClosed) {
    std::vector<std::unique_ptr<FStream>> streams;
    streams.push_back(std::make_unique<FMemoryStream>(Bytes{1}));
    auto broken = std::make_unique<BrokenStream>();
    // The joined stream takes ownership, so this bare pointer is good only while that stream still
    // holds the object, which the check after Close relies on.
    const BrokenStream* brokenView = broken.get();
    streams.push_back(std::move(broken));
    FConcatStream stream(std::move(streams));
    Bytes buffer(4, 0);
    // The single byte of the first stream is read before the second one throws. BeginRead itself
    // does not throw; EndRead raises the error, and the result still counts as completed.
    const auto result = stream.BeginRead(buffer, 0, 4, nullptr, {});
    EXPECT_THROW(stream.EndRead(result), core::FStreamError);
    EXPECT_TRUE(result->IsCompleted());

    EXPECT_THROW(stream.Seek(0, 0), core::FStreamError);
    EXPECT_THROW(stream.SetPosition(0), core::FStreamError);
    const Bytes bytes{1};
    EXPECT_THROW(stream.Write(bytes), core::FStreamError);
    EXPECT_FALSE(stream.CanSeek() || stream.CanWrite());
    stream.Close();
    EXPECT_TRUE(brokenView->closed);

    std::vector<std::unique_ptr<FStream>> withGap;
    withGap.push_back(nullptr);
    // A plain try block instead of EXPECT_THROW, because the parameter name inside the error is
    // checked as well.
    try {
        FConcatStream gap(std::move(withGap));
        FAIL() << "a missing stream was taken";
    } catch (const core::FArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "streams");
    }
}

}  // namespace
