#pragma once

#include "platform/core/LinkedList.h"
#include "platform/core/Ref.h"

class Dude;

// Every living dude of a level in queue order: the last node is the next dude to send.
using DudeList = stage::LinkedList<stage::Ref<Dude>>;
using DudeNode = DudeList::Node;
