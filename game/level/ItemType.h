// The kinds of item that pop out of blocks.
#pragma once

enum ItemType {
    itemCoin = 0,
};
