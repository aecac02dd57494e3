#pragma once

#include <any>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "core/FStream.h"

namespace core {

/// A read-only, forward-only stream that reads a list of streams one after the other as if they were one, with
/// blocking reads and asynchronous reads that call back when done. It owns its streams and closes them all.
///
/// A stream is left only at its end: a read that brings fewer bytes than asked (as a pipe's may) reads the same
/// stream again.
class FConcatStream final : public FStream {
public:
    /// The outcome of one asynchronous read, shared by the reader and the caller.
    class FConcatStreamAsyncResult {
    public:
        explicit FConcatStreamAsyncResult(std::any state) : mAsyncState(std::move(state)) {}

        const std::any& AsyncState() const { return mAsyncState; }
        bool IsCompleted() const { return mIsCompleted; }
        bool CompletedSynchronously() const { return mCompletedSynchronously; }
        /// The failure of the read, if any; EndRead raises it.
        std::exception_ptr Exception() const { return mException; }
        std::int32_t BytesRead() const { return mBytesRead; }
        /// Blocks until the read is done; stays signalled afterwards.
        void WaitHandle() const;

    private:
        friend class FConcatStream;
        void Signal();

        std::any mAsyncState;
        std::atomic<bool> mIsCompleted = false;
        std::atomic<bool> mCompletedSynchronously = false;
        std::exception_ptr mException;
        std::int32_t mBytesRead = 0;
        mutable std::mutex mLock;
        mutable std::condition_variable mSignalled;
        bool mIsSignalled = false;
    };
    using AsyncResultPtr = std::shared_ptr<FConcatStreamAsyncResult>;
    using AsyncCallback = std::function<void(const AsyncResultPtr&)>;

    /// A null stream in the list raises FArgumentError naming "streams". `streamsToDispose` is kept for the
    /// caller; every stream is closed with this one whatever it holds.
    explicit FConcatStream(std::vector<std::unique_ptr<FStream>> streams,
                           std::optional<std::vector<std::int32_t>> streamsToDispose = std::nullopt);
    ~FConcatStream() override;
    FConcatStream(const FConcatStream&) = delete;
    FConcatStream& operator=(const FConcatStream&) = delete;

    const std::vector<std::unique_ptr<FStream>>& InternalStreams() const { return mStreams; }
    const std::optional<std::vector<std::int32_t>>& StreamsToDispose() const { return mStreamsToDispose; }

    bool CanRead() const { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const { return false; }

    /// The sum of the streams' lengths, worked out at the first call and kept.
    std::int64_t Length() const override;
    /// Only overwrites the kept length.
    void SetLength(std::int64_t value) { mLength = value; }
    /// The bytes read so far.
    std::int64_t Position() const override { return mPosition; }
    /// Raises FStreamError: the position cannot be set.
    void SetPosition(std::int64_t position) override;
    /// Raises FStreamError "Stream is not seekable.".
    std::int64_t Seek(std::int64_t offset, int origin);
    /// Raises FStreamError "Stream is not writable".
    void Write(std::span<const std::uint8_t> bytes) override;
    AsyncResultPtr BeginWrite(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count,
                              const AsyncCallback& callback, std::any state);
    /// Flushes the stream being read.
    void Flush() override;

    /// Fills the buffer as far as the streams reach; 0 at the end of the last one.
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    std::int32_t Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count);

    /// Starts reading `count` bytes into the buffer at `offset` on the stream's own thread and returns at once;
    /// the callback runs on that thread when the read is done, and may start the next read. A count of 0 or less
    /// completes, and calls back, before the call returns. The buffer must outlive the read. A callback may destroy
    /// the stream, which drops the reads still queued; one that raises is reported as an error.
    AsyncResultPtr BeginRead(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count,
                             AsyncCallback callback, std::any state);
    /// Waits for the read, raises its failure if it had one, and gives the bytes read.
    std::int32_t EndRead(const AsyncResultPtr& asyncResult);

    /// Waits for the asynchronous reads still queued, and for those their callbacks start, then closes every
    /// inner stream. A second call does nothing.
    void Close() override;

private:
    struct AsyncRead {
        std::span<std::uint8_t> buffer;
        std::int32_t count;
        AsyncCallback callback;
        AsyncResultPtr result;
    };

    /// The queue of the stream's thread. The thread holds it too, so that a callback may destroy the stream.
    struct WorkerState {
        std::mutex lock;
        std::condition_variable changed;
        std::deque<std::function<void()>> jobs;
        bool stopping = false;
    };

    static std::span<std::uint8_t> Window(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count);
    void RunAsyncRead(AsyncRead read);
    void Post(std::function<void()> job);
    static void WorkerLoop(WorkerState& state);
    void StopWorker();

    std::vector<std::unique_ptr<FStream>> mStreams;
    std::optional<std::vector<std::int32_t>> mStreamsToDispose;
    std::size_t mCurrentStreamIndex = 0;
    FStream* mCurrentStream = nullptr;
    mutable std::int64_t mLength = -1;
    std::atomic<std::int64_t> mPosition = 0;
    bool mClosed = false;

    std::shared_ptr<WorkerState> mWorkerState = std::make_shared<WorkerState>();
    std::thread mWorker;
};

}  // namespace core
