package org.flagrun.game;

import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

import org.libsdl.app.SDLActivity;

/**
 * Runs flagrun: SDL's activity loads the native libraries and calls the game's
 * main() on its own thread. The game reads its assets as files, so the APK's
 * assets are copied into the app's files folder once per installed version.
 */
public class FlagrunActivity extends SDLActivity {
    private static final String TAG = "flagrun";
    private static final String STAMP = ".installed";

    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    @Override
    protected String[] getArguments() {
        return new String[] {
            "--assets", assetsFolder().getAbsolutePath(),
            "--data-dir", new File(getFilesDir(), "data").getAbsolutePath(),
        };
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        try {
            installAssets();
        } catch (IOException e) {
            Log.e(TAG, "the assets could not be copied: " + e);
        }
        super.onCreate(savedInstanceState);
    }

    private File assetsFolder() {
        return new File(getFilesDir(), "assets");
    }

    // Copies the APK's assets unless this version's are there already.
    private void installAssets() throws IOException {
        String version = installedVersion();
        File folder = assetsFolder();
        File stamp = new File(folder, STAMP);
        if (stamp.exists() && version.equals(readText(stamp))) return;
        deleteTree(folder);
        copyAssetTree(getAssets(), "", folder);
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(version.getBytes(StandardCharsets.UTF_8));
        }
    }

    private String installedVersion() {
        try {
            PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
            return info.versionName + "/" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    private static void copyAssetTree(AssetManager assets, String path, File to) throws IOException {
        String[] names = assets.list(path);
        if (names == null || names.length == 0) {
            // A file (the asset manager lists nothing under a file).
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
                byte[] buffer = new byte[1 << 16];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            }
            return;
        }
        if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
        for (String name : names) copyAssetTree(assets, path.isEmpty() ? name : path + "/" + name, new File(to, name));
    }

    private static String readText(File file) throws IOException {
        try (InputStream in = new java.io.FileInputStream(file)) {
            return new String(in.readAllBytes(), StandardCharsets.UTF_8);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        file.delete();
    }
}
