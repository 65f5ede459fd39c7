package com.easyndk.classes;

import android.util.Log;

/**
 * The host side of the game's bridge. The native library calls
 * ReceiveCppMessage(String) with one JSON object per message:
 * {"calling_method_name":NAME,"calling_method_params":{...}}. The names the
 * game sends are listed in docs/android.md; an app that shows ads, a rating
 * page or more games sets a Receiver and acts on them.
 */
public final class AndroidNDKHelper {
    /** What the app does with a message (on the game's thread). */
    public interface Receiver {
        void receive(String json);
    }

    private static volatile Receiver receiver;

    private AndroidNDKHelper() {}

    public static void setReceiver(Receiver r) {
        receiver = r;
    }

    /** Called by the game (JNI signature "(Ljava/lang/String;)V"). */
    public static void ReceiveCppMessage(String json) {
        Receiver r = receiver;
        if (r != null) r.receive(json);
        else Log.i("flagrun", "host message " + json);
    }
}
