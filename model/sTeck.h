#pragma once
// The record list: first in, first out despite its name. Records are appended
// at the tail and addressed by 0-based position from the head; they go in and
// come out by copy.
#include <cstddef>

template <typename T>
struct Elem {
  T Data{};
  Elem* Next = nullptr;
  Elem* Prev = nullptr;
};

template <typename T>
class sTeck {
 public:
  // First node, or null when empty. Read it to walk the list; only the stack
  // changes the links.
  Elem<T>* Head = nullptr;

  sTeck() = default;
  sTeck(const sTeck&) = delete;
  sTeck& operator=(const sTeck&) = delete;
  ~sTeck() {
    // Iterative, so a long list cannot exhaust the call stack.
    while (Head != nullptr) {
      Elem<T>* next = Head->Next;
      delete Head;
      Head = next;
    }
  }

  void Push(const T& value) {
    auto* node = new Elem<T>{value, nullptr, tail_};
    if (tail_ == nullptr)
      Head = node;
    else
      tail_->Next = node;
    tail_ = node;
    ++count_;
  }

  int Count() const { return count_; }
  // The links followed by every lookup so far: a pass over consecutive
  // indices follows about one a record.
  long long Steps() const { return steps_; }

  // Index 0 or less gives the first record, Count() or more the last; an empty
  // stack gives a default-constructed record.
  T GetAt(int index) const {
    if (count_ == 0) return T{};
    return NodeAt(index)->Data;
  }

  // A negative index addresses the first record; an index past the end
  // changes nothing.
  void SetAt(int index, const T& value) {
    if (count_ == 0 || index >= count_) return;
    NodeAt(index)->Data = value;
  }

 private:
  // Walks from whichever known node is nearest (head, tail or the last one
  // reached), so a pass over consecutive indices costs constant time per step.
  Elem<T>* NodeAt(int index) const {
    if (index <= 0) return Head;
    if (index >= count_ - 1) return tail_;
    Elem<T>* node = Head;
    int at = 0;
    if (cached_ != nullptr && index >= cachedIndex_ / 2) {
      node = cached_;
      at = cachedIndex_;
    }
    if (count_ - 1 - index < (index > at ? index - at : at - index)) {
      node = tail_;
      at = count_ - 1;
    }
    steps_ += index > at ? index - at : at - index;
    for (; at < index; ++at) node = node->Next;
    for (; at > index; --at) node = node->Prev;
    cached_ = node;
    cachedIndex_ = index;
    return node;
  }

  Elem<T>* tail_ = nullptr;
  int count_ = 0;
  mutable Elem<T>* cached_ = nullptr;
  mutable int cachedIndex_ = 0;
  mutable long long steps_ = 0;
};
