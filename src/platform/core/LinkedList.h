/*
 * Keeps values in separately allocated nodes that callers can hold on to, inserting and removing
 * around them in constant time. The Add methods all end in InsertBefore, where nodes are allocated
 * and linked; Remove and Clear free them. A node pointer is good until that node is removed or the
 * list is cleared or destroyed.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/core/Assert.h"

namespace stage {

// Declared early because the node refers to its list and makes it a friend.
template <typename T>
class LinkedList;

// A node of a LinkedList. It knows its list; Next and Previous are null at the ends.
template <typename T>
class LinkedListNode {
public:
    T value;

    LinkedList<T>* List() const { return list_; }
    LinkedListNode* Next() const { return next_; }
    LinkedListNode* Previous() const { return previous_; }

    explicit LinkedListNode(T v) : value(std::move(v)) {}

private:
    friend class LinkedList<T>;
    // Set by InsertBefore; the asserts compare it to catch a node of another list.
    LinkedList<T>* list_ = nullptr;
    LinkedListNode* next_ = nullptr;
    LinkedListNode* previous_ = nullptr;
};

// A doubly linked list whose nodes stay where they are while others come and go. Remove frees the
// node.
template <typename T>
class LinkedList {
public:
    using Node = LinkedListNode<T>;

    LinkedList() = default;
    // A copy of the pointers would leave two lists freeing the same nodes.
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() { Clear(); }

    Node* First() const { return first_; }
    Node* Last() const { return last_; }
    int Count() const { return count_; }

    // In an empty list first_ is null, so this appends, which is the same place.
    Node* AddFirst(T value) { return InsertBefore(first_, std::move(value)); }
    Node* AddLast(T value) { return InsertBefore(nullptr, std::move(value)); }
    Node* AddBefore(Node* node, T value) {
        STAGE_ASSERT(node != nullptr && node->list_ == this, "AddBefore needs a node of this list");
        return InsertBefore(node, std::move(value));
    }
    Node* AddAfter(Node* node, T value) {
        STAGE_ASSERT(node != nullptr && node->list_ == this, "AddAfter needs a node of this list");
        return InsertBefore(node->next_, std::move(value));
    }

    // A loop that removes while it walks must take Next() first, since `node` is gone afterwards.
    void Remove(Node* node) {
        STAGE_ASSERT(node != nullptr && node->list_ == this, "Remove needs a node of this list");
        (node->previous_ != nullptr ? node->previous_->next_ : first_) = node->next_;
        (node->next_ != nullptr ? node->next_->previous_ : last_) = node->previous_;
        --count_;
        delete node;
    }
    // The list must not be empty, as Remove needs a node.
    void RemoveFirst() { Remove(first_); }
    void RemoveLast() { Remove(last_); }

    // The first node holding `value`, or null.
    Node* Find(const T& value) const {
        for (Node* node = first_; node != nullptr; node = node->next_) {
            if (node->value == value) {
                return node;
            }
        }
        return nullptr;
    }

    void Clear() {
        Node* node = first_;
        while (node != nullptr) {
            Node* next = node->next_;
            delete node;
            node = next;
        }
        first_ = last_ = nullptr;
        count_ = 0;
    }

private:
    // Before `next`, or at the end when `next` is null.
    Node* InsertBefore(Node* next, T value) {
        Node* node = new Node(std::move(value));
        node->list_ = this;
        node->next_ = next;
        // Set before the two lines below, which rely on it. Putting X before B in A, B makes A the
        // previous node of X, then points A's next and B's previous at X.
        node->previous_ = next != nullptr ? next->previous_ : last_;
        (node->previous_ != nullptr ? node->previous_->next_ : first_) = node;
        (next != nullptr ? next->previous_ : last_) = node;
        ++count_;
        return node;
    }

    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int count_ = 0;
};

}  // namespace stage
