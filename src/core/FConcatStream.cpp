#include "core/FConcatStream.h"

#include "core/FArgumentError.h"
#include "core/FCoreUtil.h"

namespace core {

void FConcatStream::FConcatStreamAsyncResult::WaitHandle() const {
    std::unique_lock lock(mLock);
    mSignalled.wait(lock, [this] { return mIsSignalled; });
}

void FConcatStream::FConcatStreamAsyncResult::Signal() {
    {
        std::lock_guard lock(mLock);
        mIsSignalled = true;
    }
    mSignalled.notify_all();
}

FConcatStream::FConcatStream(std::vector<std::unique_ptr<FStream>> streams,
                             std::optional<std::vector<std::int32_t>> streamsToDispose)
    : mStreams(std::move(streams)), mStreamsToDispose(std::move(streamsToDispose)) {
    for (const std::unique_ptr<FStream>& stream : mStreams)
        if (!stream) throw FArgumentError("A stream to read is missing.", "streams");
    if (!mStreams.empty()) mCurrentStream = mStreams.front().get();
}

FConcatStream::~FConcatStream() {
    try {
        Close();
    } catch (const std::exception&) {
        // An inner stream that fails to close has nobody to tell here.
    }
    // Only when destroyed inside its own callback: the worker cannot join itself. The reads still queued belong to
    // this stream and are dropped; the worker ends on its own once the callback returns.
    if (mWorker.joinable()) {
        {
            std::lock_guard lock(mWorkerState->lock);
            mWorkerState->jobs.clear();
        }
        mWorker.detach();
    }
}

std::int64_t FConcatStream::Length() const {
    if (mLength < 0) {
        std::int64_t total = 0;
        for (const std::unique_ptr<FStream>& stream : mStreams) total += stream->Length();
        mLength = total;
    }
    return mLength;
}

// The streams are read one after another, forward only, so there is no position to go back or ahead to.
void FConcatStream::SetPosition(std::int64_t /*position*/) {
    throw FStreamError("A concatenated stream reads forward only; its position cannot be set.");
}

std::int64_t FConcatStream::Seek(std::int64_t /*offset*/, int /*origin*/) {
    throw FStreamError("Stream is not seekable.");
}

void FConcatStream::Write(std::span<const std::uint8_t> /*bytes*/) {
    throw FStreamError("Stream is not writable");
}

FConcatStream::AsyncResultPtr FConcatStream::BeginWrite(std::span<const std::uint8_t> /*buffer*/,
                                                        std::int32_t /*offset*/, std::int32_t /*count*/,
                                                        const AsyncCallback& /*callback*/, std::any /*state*/) {
    throw FStreamError("Stream is not writable");
}

void FConcatStream::Flush() {
    if (mCurrentStream != nullptr) mCurrentStream->Flush();
}

std::size_t FConcatStream::Read(std::span<std::uint8_t> buffer) {
    std::size_t total = 0;
    while (total < buffer.size() && mCurrentStream != nullptr) {
        const std::size_t got = mCurrentStream->Read(buffer.subspan(total));
        total += got;
        mPosition += static_cast<std::int64_t>(got);
        if (got > 0) continue;
        // Only an empty read means the stream has ended.
        if (mCurrentStreamIndex + 1 >= mStreams.size()) break;
        ++mCurrentStreamIndex;
        mCurrentStream = mStreams[mCurrentStreamIndex].get();
    }
    return total;
}

std::span<std::uint8_t> FConcatStream::Window(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    if (offset < 0 || static_cast<std::size_t>(offset) > buffer.size())
        throw FArgumentRangeError("The offset lies outside the buffer.", "offset");
    if (static_cast<std::size_t>(count) > buffer.size() - static_cast<std::size_t>(offset))
        throw FArgumentRangeError("The count reaches past the end of the buffer.", "count");
    return buffer.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

std::int32_t FConcatStream::Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    if (count <= 0) return 0;
    return static_cast<std::int32_t>(Read(Window(buffer, offset, count)));
}

FConcatStream::AsyncResultPtr FConcatStream::BeginRead(std::span<std::uint8_t> buffer, std::int32_t offset,
                                                       std::int32_t count, AsyncCallback callback, std::any state) {
    auto result = std::make_shared<FConcatStreamAsyncResult>(std::move(state));
    if (count <= 0) {
        result->mCompletedSynchronously = true;
        result->mIsCompleted = true;
        result->Signal();
        if (callback) callback(result);
        return result;
    }
    AsyncRead read{Window(buffer, offset, count), count, std::move(callback), result};
    Post([this, read = std::move(read)]() mutable { RunAsyncRead(std::move(read)); });
    return result;
}

void FConcatStream::RunAsyncRead(AsyncRead read) {
    FConcatStreamAsyncResult& result = *read.result;
    try {
        result.mBytesRead = static_cast<std::int32_t>(Read(read.buffer));
    } catch (...) {
        result.mException = std::current_exception();
    }
    result.mCompletedSynchronously = false;
    // Completed before the handle is signalled, so that whoever the signal wakes sees it completed.
    result.mIsCompleted = true;
    result.Signal();
    if (!read.callback) return;
    // Nothing above this thread could catch it.
    try {
        read.callback(read.result);
    } catch (const std::exception& failure) {
        FCoreUtil::Error(std::string("A read's callback failed: ") + failure.what());
    }
}

std::int32_t FConcatStream::EndRead(const AsyncResultPtr& asyncResult) {
    if (!asyncResult) throw FArgumentError("No read to end.", "asyncResult");
    asyncResult->WaitHandle();
    if (asyncResult->mException) std::rethrow_exception(asyncResult->mException);
    return asyncResult->mBytesRead;
}

void FConcatStream::Post(std::function<void()> job) {
    WorkerState& state = *mWorkerState;
    {
        std::lock_guard lock(state.lock);
        // While closing, only the callbacks of reads still running may queue more.
        if (state.stopping && std::this_thread::get_id() != mWorker.get_id())
            throw FStreamError("Cannot access a closed stream.");
        state.jobs.push_back(std::move(job));
        if (!mWorker.joinable()) mWorker = std::thread([shared = mWorkerState] { WorkerLoop(*shared); });
    }
    state.changed.notify_one();
}

void FConcatStream::WorkerLoop(WorkerState& state) {
    std::unique_lock lock(state.lock);
    for (;;) {
        state.changed.wait(lock, [&state] { return state.stopping || !state.jobs.empty(); });
        // Reads already queued still run when the stream closes.
        if (state.jobs.empty()) return;
        std::function<void()> job = std::move(state.jobs.front());
        state.jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

void FConcatStream::StopWorker() {
    {
        std::lock_guard lock(mWorkerState->lock);
        mWorkerState->stopping = true;
    }
    mWorkerState->changed.notify_all();
    // Closed from its own callback, the worker ends after that job and is joined by the destructor.
    if (mWorker.joinable() && mWorker.get_id() != std::this_thread::get_id()) mWorker.join();
}

void FConcatStream::Close() {
    StopWorker();
    if (mClosed) return;
    mClosed = true;
    for (const std::unique_ptr<FStream>& stream : mStreams) stream->Close();
}

}  // namespace core
