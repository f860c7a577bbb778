#include "host/output_lines.h"

#include <cstring>
#include <utility>

OutputLines::OutputLines(size_t capacity) : capacity_(capacity) {}

void OutputLines::add(const char* bytes, size_t count) {
    while (count > 0) {
        const char* lineEnd = static_cast<const char*>(std::memchr(bytes, '\n', count));
        const size_t piece = lineEnd != nullptr ? size_t(lineEnd - bytes) + 1 : count;
        if (!discarding_ && partial_.size() + piece > capacity_) {
            // Kept whole it would take more than all the room there is: it goes, whole.
            discarding_ = true;
            std::string().swap(partial_);
        }
        if (!discarding_) {
            partial_.append(bytes, piece);
        }
        if (lineEnd != nullptr) {
            if (discarding_) {
                discarding_ = false;
                drop();
            } else {
                complete(std::exchange(partial_, std::string()));
            }
        }
        bytes += piece;
        count -= piece;
    }
}

void OutputLines::end() {
    if (discarding_) {
        discarding_ = false;
        drop();
    } else if (!partial_.empty()) {
        complete(std::exchange(partial_, std::string()));
    }
}

bool OutputLines::take(std::string& line) {
    if (lines_.empty()) {
        return false;
    }
    Entry& first = lines_.front();
    if (first.dropped > 0) {
        line = droppedLine(first.dropped);
    } else {
        queuedBytes_ -= first.text.size();
        line = std::move(first.text);
    }
    lines_.pop_front();
    return true;
}

std::string OutputLines::droppedLine(size_t count) {
    if (count == 1) {
        return "1 line of output was dropped while nobody read it\n";
    }
    return std::to_string(count) + " lines of output were dropped while nobody read them\n";
}

void OutputLines::complete(std::string&& line) {
    // In a gap, a line that would fit goes too: queued, it would cut the gap in two, and lines
    // printed before it would be counted after it. The gap ends once the writer has made room
    // enough that the next lines are not dropped again at once.
    if ((dropping_ && queuedBytes_ > capacity_ / 2) || queuedBytes_ + line.size() > capacity_) {
        drop();
        return;
    }
    dropping_ = false;
    queuedBytes_ += line.size();
    lines_.push_back(Entry{std::move(line), 0});
}

void OutputLines::drop() {
    dropping_ = true;
    if (!lines_.empty() && lines_.back().dropped > 0) {
        ++lines_.back().dropped;
    } else {
        lines_.push_back(Entry{std::string(), 1});
    }
}
