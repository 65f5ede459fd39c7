package com.easyndk.classes;

import java.util.ArrayList;
import java.util.List;

/** Stands in for the Android host: records every message the game sends. */
public final class AndroidNDKHelper {
    private static final List<String> received = new ArrayList<>();

    public static void ReceiveCppMessage(String json) {
        received.add(json);
    }

    public static String[] received() {
        return received.toArray(new String[0]);
    }
}
